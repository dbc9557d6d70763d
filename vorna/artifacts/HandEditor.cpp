/*
 * Edits the artifact hands by drop, by click and by adding to the hand of the open tab, keeping
 * three things in step: the buttons, the slot records and the number of the next free button.
 * Buttons count from 1 and slot records from 0, so button i stands for slots[i - 1]. The edits
 * keep filled buttons together ahead of the free one, so a drop in the middle shifts later
 * artifacts right and a removal closes the gap. A next free number of 11 means the hand is full.
 */
#include <algorithm>

#include "FixedText.h"
#include "config/MainForm.h"

namespace vorna {

namespace {
constexpr const char* kDuplicateInHand = "This artifact is already in this hand or there is an invalid placement!";
constexpr const char* kHandFull = "This hand is already full, remove an artifact before trying to add with this operation.";
bool ValidHand(int hand) { return hand >= 1 && hand <= kHandCount; }
}  // namespace

// An image found under the key decides the class name, and fallbackClass counts only without one.
// The tooltip falls back from the listed item's text to the catalogue's display name, then to the
// class name.
void MainForm::SetSlotButton(SlotButton& button, std::string_view imageKey, std::string_view fallbackClass) {
  const std::string key = qen::TrimBlanks(imageKey);
  const ArtifactImage* image = key.empty() ? nullptr : FindImage(key);
  const ArtifactItem* item = key.empty() ? nullptr : FindItem(key);
  button.Picture = image ? key : std::string();
  button.Tag = image ? image->Tag : qen::TrimBlanks(fallbackClass);
  if (item) {
    button.ToolTip = item->Text;
  } else {
    const std::string shown = GetShowName(button.Tag);
    button.ToolTip = shown.empty() ? button.Tag : shown;
  }
  button.Visible = true;
}

// Visible is left out because a shift moves contents between fixed positions; the callers show or
// hide the button at the end of the row themselves.
void MainForm::CopySlotButton(const SlotButton& from, SlotButton& to) {
  to.Picture = from.Picture;
  to.Tag = from.Tag;
  to.ToolTip = from.ToolTip;
}

void MainForm::ClearSlotButton(SlotButton& button) {
  button.Picture.clear();
  button.Tag.clear();
  button.ToolTip.clear();
}

bool MainForm::HandHasArtifact(int hand, std::string_view className) const {
  if (!ValidHand(hand)) return false;
  const std::string wanted = qen::TrimBlanks(className);
  for (const HandSlot& slot : s_.Hands[static_cast<std::size_t>(hand - 1)])
    if (qen::TrimBlanks(slot.Class_Name) == wanted) return true;
  return false;
}

void MainForm::DropOnHandSlot(int hand, int index) {
  if (!ValidHand(hand) || index < 1 || index > kHandSlots || !s_.DraggedArtifact) return;
  const ArtifactItem artifact = *s_.DraggedArtifact;
  // Resolved the same way as the tag SetSlotButton stores, so the duplicate check compares like
  // with like.
  std::string className = ImageTagForKey(artifact.Key);
  if (className.empty()) className = artifact.Tag;
  if (HandHasArtifact(hand, className)) {
    Message(kDuplicateInHand);
    return;
  }
  auto& buttons = s_.cmdHand[static_cast<std::size_t>(hand)];
  auto& slots = s_.Hands[static_cast<std::size_t>(hand - 1)];
  std::int16_t& nextFree = s_.NextFreeSlot[static_cast<std::size_t>(hand)];
  const int c = nextFree;
  const auto place = [&](int i) {
    SlotButton& b = buttons[static_cast<std::size_t>(i)];
    SetSlotButton(b, artifact.Key, className);
    slots[static_cast<std::size_t>(i - 1)] = HandSlot{Field(b.Tag, kNameWidth), Field(artifact.Key, kNameWidth)};
  };
  if (c >= 11) {
    place(index);  // a full hand: the artifact replaces the slot
  } else {
    const int i = std::min(index, c);  // only buttons up to the empty one take drops
    // Runs from the right so that no slot is overwritten before it is copied. With c = 4 and a
    // drop on 2, button 3 goes to 4 and 2 to 3, then the artifact takes 2 and 5 becomes the free
    // button.
    for (int p = c - 1; p >= i; --p) {
      CopySlotButton(buttons[static_cast<std::size_t>(p)], buttons[static_cast<std::size_t>(p + 1)]);
      slots[static_cast<std::size_t>(p)] = slots[static_cast<std::size_t>(p - 1)];
    }
    place(i);
    nextFree = static_cast<std::int16_t>(c + 1);
    if (c < 10) buttons[static_cast<std::size_t>(c + 1)].Visible = true;
  }
  MarkChanged();
  Touch(kHands);
}

void MainForm::ClickHandSlot(int hand, int index) {
  if (!ValidHand(hand) || index < 1 || index > kHandSlots) return;
  auto& buttons = s_.cmdHand[static_cast<std::size_t>(hand)];
  auto& slots = s_.Hands[static_cast<std::size_t>(hand - 1)];
  std::int16_t& nextFree = s_.NextFreeSlot[static_cast<std::size_t>(hand)];
  if (buttons[static_cast<std::size_t>(index)].IsFilled()) {
    const int c = nextFree;
    // Moves each later button one to the left, the empty one included, which blanks the last
    // filled position. With c = 4 and a click on 2, button 3 goes to 2 and the empty 4 to 3.
    for (int p = index + 1; p <= c; ++p) {
      // A full hand has no empty button to copy from, so the last one is blanked directly and
      // stays visible as the free button.
      if (p == 11) {
        ClearSlotButton(buttons[10]);
        slots[9] = HandSlot{Field("None", kNameWidth), Field("", kNameWidth)};
      } else {
        CopySlotButton(buttons[static_cast<std::size_t>(p)], buttons[static_cast<std::size_t>(p - 1)]);
        slots[static_cast<std::size_t>(p - 2)] = slots[static_cast<std::size_t>(p - 1)];
      }
    }
    if (c >= 2 && c <= 10) buttons[static_cast<std::size_t>(c)].Visible = false;
    nextFree = static_cast<std::int16_t>(c - 1);
    Touch(kHands);
  }
  MarkChanged();  // also a click on the empty button
}

void MainForm::AppendToCurrentHand() {
  if (!s_.DraggedArtifact) return;
  // The tab index starts at 0, hand numbers at 1.
  const int hand = s_.tabHands + 1;
  if (!ValidHand(hand)) return;
  const ArtifactItem artifact = *s_.DraggedArtifact;
  std::string className = ImageTagForKey(artifact.Key);
  if (className.empty()) className = artifact.Tag;
  if (HandHasArtifact(hand, className)) {
    Message(kDuplicateInHand);
    return;
  }
  std::int16_t& nextFree = s_.NextFreeSlot[static_cast<std::size_t>(hand)];
  const int c = nextFree;
  if (c >= 11) {
    Message(kHandFull);
    return;
  }
  auto& buttons = s_.cmdHand[static_cast<std::size_t>(hand)];
  SlotButton& b = buttons[static_cast<std::size_t>(c)];
  SetSlotButton(b, artifact.Key, className);
  s_.Hands[static_cast<std::size_t>(hand - 1)][static_cast<std::size_t>(c - 1)] =
      HandSlot{Field(b.Tag, kNameWidth), Field(artifact.Key, kNameWidth)};
  nextFree = static_cast<std::int16_t>(c + 1);
  // Filling button 10 leaves no further button to show; nextFree is then 11.
  if (c < 10) buttons[static_cast<std::size_t>(c + 1)].Visible = true;
  Touch(kHands);
}

}  // namespace vorna
