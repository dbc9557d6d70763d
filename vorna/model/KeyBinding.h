#pragma once
// One binding per input of the KeyTable. Texts are fixed-width fields.
#include <array>
#include <string>

#include "model/BindType.h"
#include "model/HandTable.h"
#include "model/KeyTable.h"

namespace vorna {

inline constexpr int kKeySlots = 5;
inline constexpr int kCommandWidth = 128;
inline constexpr int kParamWidth = 30;
inline constexpr int kConfigKeyWidth = 30;

inline constexpr const char* kInputSection = "Engine.Input";

struct KeyCommand {
  std::string Command = std::string(kCommandWidth, ' ');
  std::string Param = std::string(kParamWidth, ' ');
  bool operator==(const KeyCommand&) const = default;
};

struct KeyBinding {
  std::string ConfigKey = std::string(kConfigKeyWidth, ' ');
  vorna::BindType BindType = vorna::BindType::None;
  std::array<KeyCommand, kKeySlots> Slots;
  bool operator==(const KeyBinding&) const = default;
};

// Record r belongs to KeyTable entry r (row r + 1 of the key list).
using KeyBindingTable = std::array<KeyBinding, kKeyCount>;

// Every record: BindType None, all slots blank, and the ConfigKey of its
// KeyTable entry, so that a binding made before any configuration was read
// still has its place in the file.
void ClearKeyTable(KeyBindingTable& table);

}  // namespace vorna
