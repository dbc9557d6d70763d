#pragma once
// The fixed, ordered list of the 164 inputs VORNA binds. Row r (from 1) of the
// key list shows entry r - 1; KeyBinding record r - 1 belongs to it.
#include <array>
#include <string>
#include <string_view>

namespace vorna {

inline constexpr int kKeyCount = 164;

struct KeyTableEntry {
  std::string_view ConfigKey;    // key under [Engine.Input], e.g. "LeftMouse"
  std::string_view RowKey;       // key of the key list row, e.g. "k_LeftMouse"
  std::string_view DisplayText;  // text of the row, e.g. "Left Mouse"
};

const std::array<KeyTableEntry, kKeyCount>& KeyTable();

// The row key of the entry whose configuration key equals configKey exactly
// (case counts); empty for any other text.
std::string ListKeyFor(std::string_view configKey);

// 1-based row whose row key equals rowKey exactly; 0 when there is none.
int KeyRowOfRowKey(std::string_view rowKey);
// 1-based row whose configuration key equals configKey exactly; 0 when none
// (the row ListKeyFor names).
int KeyRowOfConfigKey(std::string_view configKey);

}  // namespace vorna
