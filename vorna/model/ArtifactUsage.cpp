#include "model/ArtifactUsage.h"

#include <vector>

#include "FixedText.h"

namespace vorna {

namespace {

bool Names(std::string_view field, std::span<const std::string_view> classNames) {
  const std::string name = qen::TrimBlanks(field);
  if (name.empty()) return false;
  for (std::string_view wanted : classNames)
    if (qen::TrimBlanks(wanted) == name) return true;
  return false;
}

void AppendList(std::string& out, const std::vector<std::string>& items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ", ";
    out += items[i];
  }
}

}  // namespace

std::string ArtifactUsage(const HandTable& hands, const KeyBindingTable& keys,
                          std::span<const std::string_view> classNames) {
  std::vector<std::string> inHands;
  for (int h = 0; h < kHandCount; ++h)
    for (int s = 0; s < kHandSlots; ++s) {
      const HandSlot& slot = hands[static_cast<std::size_t>(h)][static_cast<std::size_t>(s)];
      if (!slot.IsEmpty() && Names(slot.Class_Name, classNames))
        inHands.push_back("Hand " + std::to_string(h + 1) + " slot " + std::to_string(s + 1));
    }

  std::vector<std::string> onKeys;
  for (int r = 0; r < kKeyCount; ++r) {
    const KeyBinding& binding = keys[static_cast<std::size_t>(r)];
    const std::string key(KeyTable()[static_cast<std::size_t>(r)].DisplayText);
    if (binding.BindType == BindType::Select) {
      if (Names(binding.Slots[1].Command, classNames)) onKeys.push_back(key);
    } else if (binding.BindType == BindType::UseSpecifiedVelith) {
      // The sequence ends at the first position without an image key.
      std::vector<std::string> positions;
      for (int k = 0; k < kKeySlots; ++k) {
        const KeyCommand& slot = binding.Slots[static_cast<std::size_t>(k)];
        if (qen::TrimBlanks(slot.Param).empty()) break;
        if (Names(slot.Command, classNames)) positions.push_back(std::to_string(k + 1));
      }
      if (positions.empty()) continue;
      std::string text = key + (positions.size() == 1 ? " (slot " : " (slots ");
      AppendList(text, positions);
      onKeys.push_back(text + ")");
    }
  }

  if (inHands.empty() && onKeys.empty()) return std::string(kNotUsedYet);
  std::string out;
  AppendList(out, inHands);
  if (!onKeys.empty()) {
    const char* word = onKeys.size() == 1 ? "key: " : "keys: ";
    out += inHands.empty() ? (onKeys.size() == 1 ? "Key: " : "Keys: ") : std::string("; ") + word;
    AppendList(out, onKeys);
  }
  return out;
}

}  // namespace vorna
