// The hands as read from the game's configuration, and the default hands.
#include "FixedText.h"
#include "hands/HandEditor.h"

namespace vorna {

void HandEditor::ShiftHandEntry(std::array<std::string, kHandSlots>& entries, int hand, int c) {
  if (c < 1 || c >= kHandSlots) return;
  entries[static_cast<std::size_t>(c - 1)] = entries[static_cast<std::size_t>(c)];
  auto& slots = s_.Hands[static_cast<std::size_t>(hand)];
  slots[static_cast<std::size_t>(c - 1)] = slots[static_cast<std::size_t>(c)];
}

void HandEditor::ReadHands(HandEntryTable allEntries) {
  const ArtifactCatalogue::Pin pin(catalogue_.File());  // one check of the catalogue for the whole read
  for (int h = 1; h <= kHandCount; ++h) s_.NextFreeSlot[static_cast<std::size_t>(h)] = 1;
  for (int h = 0; h < kHandCount; ++h) {
    // Dropping an unknown artifact closes the hand up in memory only, so
    // reading never changes the file.
    std::array<std::string, kHandSlots>& entries = allEntries[static_cast<std::size_t>(h)];
    auto& buttons = s_.cmdHand[static_cast<std::size_t>(h + 1)];
    std::int16_t& nextFree = s_.NextFreeSlot[static_cast<std::size_t>(h + 1)];
    for (int s = 0; s < kHandSlots; ++s) {
      SlotButton& b = buttons[static_cast<std::size_t>(s + 1)];
      HandSlot& slot = s_.Hands[static_cast<std::size_t>(h)][static_cast<std::size_t>(s)];
      for (;;) {
        const std::string& v = entries[static_cast<std::size_t>(s)];
        if (v == "None") {
          ClearSlotButton(b);
          slot = HandSlot{};
          if (s > 0) {
            if (buttons[static_cast<std::size_t>(s)].IsFilled()) {
              b.Visible = true;  // the place where the next artifact goes
              nextFree = static_cast<std::int16_t>(s + 1);
            } else {
              b.Visible = false;
            }
          } else {
            b.Visible = true;
          }
          break;
        }
        const std::string className = qen::TrimBlanks(v);
        const std::string key(catalogue_.TrimmedKeyName(className));  // GetKeyName, trimmed
        if (!key.empty()) {
          ++nextFree;
          catalogue_.SetSlotButton(b, key, className);
          slot.Class_Name = Field(b.Tag, kNameWidth);
          slot.Key_Name = Field(key, kNameWidth);
          break;
        }
        // Not in the catalogue: drop it; the later entries move up and the
        // slot is read again.
        for (int c = s + 1; c < kHandSlots; ++c) ShiftHandEntry(entries, h, c);
        entries[kHandSlots - 1] = "None";
      }
    }
  }
  ++s_.Rev;
}

void HandEditor::ResetHands(const DefaultHandTable& defaults) {
  const ArtifactCatalogue::Pin pin(catalogue_.File());
  ClearHandTable();
  for (int h = 0; h < kHandCount; ++h) {
    auto& slots = s_.Hands[static_cast<std::size_t>(h)];
    for (int s = 0; s < kHandSlots; ++s) {
      const std::string_view name = defaults[static_cast<std::size_t>(h)][static_cast<std::size_t>(s)];
      if (name.empty()) continue;
      slots[static_cast<std::size_t>(s)].Class_Name = Field(name, kNameWidth);
      slots[static_cast<std::size_t>(s)].Key_Name = catalogue_.GetKeyName(name);
    }
    auto& buttons = s_.cmdHand[static_cast<std::size_t>(h + 1)];
    for (int i = 1; i <= kHandSlots; ++i) {
      ClearSlotButton(buttons[static_cast<std::size_t>(i)]);
      buttons[static_cast<std::size_t>(i)].Visible = i == 1;
    }
    std::int16_t& nextFree = s_.NextFreeSlot[static_cast<std::size_t>(h + 1)];
    nextFree = 1;
    for (int i = 1; i <= kHandSlots; ++i) {
      const HandSlot& slot = slots[static_cast<std::size_t>(i - 1)];
      const std::string className = qen::TrimBlanks(slot.Class_Name);
      if (className.empty()) continue;
      ++nextFree;
      // A default artifact the catalogue lacks has no image key: its button
      // shows no picture but still holds the class name.
      catalogue_.SetSlotButton(buttons[static_cast<std::size_t>(i)], qen::TrimBlanks(slot.Key_Name), className);
      if (nextFree <= kHandSlots) buttons[static_cast<std::size_t>(nextFree)].Visible = true;
    }
  }
  ++s_.Rev;
}

}  // namespace vorna
