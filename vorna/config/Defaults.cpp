/*
 * Puts the hands and the keys back to their defaults. The hands come from the built-in table, with
 * image keys looked up in the catalogue, and their buttons are then redrawn from the new slots;
 * the keys are loaded from a file.
 */
#include "FixedText.h"
#include "config/DefaultHands.h"
#include "config/GameFiles.h"
#include "config/MainForm.h"

namespace vorna {

void MainForm::ResetHands() {
  const ArtifactCatalogue::Pin pin(catalogue_);
  // The loop below skips empty defaults, so old artifacts would stay in those slots without this.
  ClearHandTable();
  const auto& defaults = DefaultHands();
  for (int h = 0; h < kHandCount; ++h) {
    auto& slots = s_.Hands[static_cast<std::size_t>(h)];
    for (int s = 0; s < kHandSlots; ++s) {
      const std::string_view name = defaults[static_cast<std::size_t>(h)][static_cast<std::size_t>(s)];
      if (name.empty()) continue;
      slots[static_cast<std::size_t>(s)].Class_Name = Field(name, kNameWidth);
      slots[static_cast<std::size_t>(s)].Key_Name = GetKeyName(name);
    }
    // Buttons and NextFreeSlot count hands and slots from 1, the hand table from 0.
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
      SetSlotButton(buttons[static_cast<std::size_t>(i)], qen::TrimBlanks(slot.Key_Name), className);
      // Shows one empty button after the last artifact: five names leave nextFree at 6 and buttons
      // 1 to 6 visible. A full hand reaches 11 and shows no extra one.
      if (nextFree <= kHandSlots) buttons[static_cast<std::size_t>(nextFree)].Visible = true;
    }
  }
  Touch(kHands);
}

void MainForm::ResetKeys() {
  if (!FindUserIni().empty()) {
    LoadKeys(kDefUserIni);
  } else {
    Message("Invalid Qen Path!");
    SelectGameFolder();
  }
  HidePanel();
  Touch(kKeyRows | kPanel);
}

}  // namespace vorna
