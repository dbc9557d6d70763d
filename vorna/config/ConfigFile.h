#pragma once
// The ConfigFile: 1084 quoted comma-separated lines (CR LF), 100 hand lines
// and 164 groups of six lines, one group per KeyBinding.
#include <string>
#include <string_view>

#include "model/HandTable.h"
#include "model/KeyBinding.h"

namespace vorna {

inline constexpr int kConfigFileLines = 100 + kKeyCount * 6;  // 1084

// The file's bytes (Windows-1252).
std::string FormatConfigFile(const HandTable& hands, const KeyBindingTable& keys);

// Reads the whole file's bytes; on success fills both tables. On failure
// gives false with what is wrong (e.g. "line 57 cannot be read") and leaves
// the tables untouched.
bool ParseConfigFile(std::string_view bytes, HandTable& hands, KeyBindingTable& keys,
                     std::string* problem);

}  // namespace vorna
