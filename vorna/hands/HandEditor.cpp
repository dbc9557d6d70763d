/*
 * Edits hands in memory: an artifact is dropped on a slot, appended at the end or clicked away,
 * and the slot table, the buttons and the next free slot are updated together. These edits keep
 * the filled slots packed from button 1, so NextFreeSlot is both the first empty button and one
 * more than the number filled; 11 means a full hand. Buttons count from 1 and table slots from 0,
 * hence the - 1 between them. Both ways of placing go through ClassToPlace first, which turns
 * duplicates away before anything changes.
 */
#include "hands/HandEditor.h"

#include <algorithm>

#include "FixedText.h"

namespace vorna {

namespace {
constexpr const char* kDuplicateInHand = "This artifact is already in this hand or there is an invalid placement!";
constexpr const char* kHandFull = "This hand is already full, remove an artifact before trying to add with this operation.";
bool ValidHand(int hand) { return hand >= 1 && hand <= kHandCount; }
}  // namespace

HandEditor::HandEditor(qen::Prompter& prompter, const Catalogue& catalogue, std::function<void(const EditNote&)> edited)
    : prompter_(prompter), catalogue_(catalogue), edited_(std::move(edited)) {
  for (int h = 1; h <= kHandCount; ++h) {
    s_.NextFreeSlot[static_cast<std::size_t>(h)] = 1;
    s_.cmdHand[static_cast<std::size_t>(h)][1].Visible = true;  // at start only button 1 of a hand shows
  }
}

void HandEditor::Message(const std::string& text) {
  prompter_.Message(text, "VORNA", qen::MsgIcon::None, qen::MsgButtons::Ok);
}

void HandEditor::ClearHandTable() {
  // The qualifier reaches the free function, which this member's name would hide. Buttons and
  // NextFreeSlot keep their values here.
  vorna::ClearHandTable(s_.Hands);
  ++s_.Rev;
}

void HandEditor::ResetNextFreeSlots() {
  for (int h = 1; h <= kHandCount; ++h) s_.NextFreeSlot[static_cast<std::size_t>(h)] = 1;
  ++s_.Rev;
}

void HandEditor::ReplaceTable(const HandTable& hands) {
  s_.Hands = hands;
  ++s_.Rev;
}

HandLine HandEditor::Line(int hand) const {
  // The hand must be 1..10, as no check is made here, unlike in RestoreLine.
  const auto h = static_cast<std::size_t>(hand);
  return HandLine{s_.Hands[h - 1], s_.cmdHand[h], s_.NextFreeSlot[h]};
}

void HandEditor::RestoreLine(int hand, const HandLine& line) {
  if (!ValidHand(hand)) return;
  const auto h = static_cast<std::size_t>(hand);
  s_.Hands[h - 1] = line.Slots;
  s_.cmdHand[h] = line.Buttons;
  s_.NextFreeSlot[h] = line.NextFree;
  ++s_.Rev;
}

std::optional<std::string> HandEditor::ClassToPlace(int hand, const ArtifactItem& artifact) {
  // The picture's class name, else the record's.
  std::string className = catalogue_.ImageTagForKey(artifact.Key);
  if (className.empty()) className = artifact.Tag;
  if (HandHasArtifact(hand, className)) {
    Message(kDuplicateInHand);
    return std::nullopt;
  }
  return className;
}

bool HandEditor::HandHasArtifact(int hand, std::string_view className) const {
  if (!ValidHand(hand)) return false;
  // Both sides are trimmed, so padding in a stored name cannot hide a duplicate; letter case still
  // counts.
  const std::string wanted = qen::TrimBlanks(className);
  for (const HandSlot& slot : s_.Hands[static_cast<std::size_t>(hand - 1)])
    if (qen::TrimBlanks(slot.Class_Name) == wanted) return true;
  return false;
}

void HandEditor::DropOnHandSlot(int hand, int index, const std::optional<ArtifactItem>& dragged) {
  if (!ValidHand(hand) || index < 1 || index > kHandSlots || !dragged) return;
  const ArtifactItem artifact = *dragged;
  const std::optional<std::string> placed = ClassToPlace(hand, artifact);
  if (!placed) return;
  const std::string& className = *placed;
  auto& buttons = s_.cmdHand[static_cast<std::size_t>(hand)];
  auto& slots = s_.Hands[static_cast<std::size_t>(hand - 1)];
  std::int16_t& nextFree = s_.NextFreeSlot[static_cast<std::size_t>(hand)];
  const int c = nextFree;
  const auto place = [&](int i) {
    SlotButton& b = buttons[static_cast<std::size_t>(i)];
    catalogue_.SetSlotButton(b, artifact.Key, className);
    // The class name is read back from the button's Tag, so SetSlotButton has to run first.
    slots[static_cast<std::size_t>(i - 1)] = HandSlot{Field(b.Tag, kNameWidth), Field(artifact.Key, kNameWidth)};
  };
  if (c >= 11) {
    place(index);  // a full hand: the artifact replaces the slot
  } else {
    const int i = std::min(index, c);  // only buttons up to the empty one take drops
    // Runs from the top down so that nothing is overwritten before it has been copied. With c = 4
    // and index = 2, button 3 goes to 4 and 2 to 3, then the artifact takes 2 and nextFree becomes
    // 5.
    for (int p = c - 1; p >= i; --p) {
      CopySlotButton(buttons[static_cast<std::size_t>(p)], buttons[static_cast<std::size_t>(p + 1)]);
      slots[static_cast<std::size_t>(p)] = slots[static_cast<std::size_t>(p - 1)];
    }
    place(i);
    nextFree = static_cast<std::int16_t>(c + 1);
    // With c = 10 the last button has just been filled, and there is no eleventh to show.
    if (c < 10) buttons[static_cast<std::size_t>(c + 1)].Visible = true;
  }
  edited_({"Drop " + artifact.Text + " into Hand " + std::to_string(hand)});
  ++s_.Rev;
}

void HandEditor::ClickHandSlot(int hand, int index) {
  if (!ValidHand(hand) || index < 1 || index > kHandSlots) return;
  auto& buttons = s_.cmdHand[static_cast<std::size_t>(hand)];
  auto& slots = s_.Hands[static_cast<std::size_t>(hand - 1)];
  std::int16_t& nextFree = s_.NextFreeSlot[static_cast<std::size_t>(hand)];
  EditNote note;
  if (buttons[static_cast<std::size_t>(index)].IsFilled()) {
    // The name is taken before the shift, which overwrites this button's ToolTip.
    note.name = "Remove " + buttons[static_cast<std::size_t>(index)].ToolTip + " from Hand " + std::to_string(hand);
    const int c = nextFree;
    // Closes the gap by moving each later button down one, the empty one at c included, which
    // blanks the old last place. With c = 5 and index = 2, buttons 3, 4 and 5 go to 2, 3 and 4;
    // button 5 is then hidden and nextFree becomes 4.
    for (int p = index + 1; p <= c; ++p) {
      // Reached only when the hand was full: no button 11 exists to copy from, so the tenth is
      // emptied directly.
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
    ++s_.Rev;
  }
  edited_(note);  // also a click on the empty button
}

void HandEditor::AppendToCurrentHand(int hand, const std::optional<ArtifactItem>& dragged) {
  if (!dragged) return;
  if (!ValidHand(hand)) return;
  const ArtifactItem artifact = *dragged;
  const std::optional<std::string> placed = ClassToPlace(hand, artifact);
  if (!placed) return;
  const std::string& className = *placed;
  std::int16_t& nextFree = s_.NextFreeSlot[static_cast<std::size_t>(hand)];
  const int c = nextFree;
  // Tested after the duplicate check, so a full hand that already holds the artifact gives the
  // duplicate message instead.
  if (c >= 11) {
    Message(kHandFull);
    return;
  }
  auto& buttons = s_.cmdHand[static_cast<std::size_t>(hand)];
  SlotButton& b = buttons[static_cast<std::size_t>(c)];
  catalogue_.SetSlotButton(b, artifact.Key, className);
  s_.Hands[static_cast<std::size_t>(hand - 1)][static_cast<std::size_t>(c - 1)] =
      HandSlot{Field(b.Tag, kNameWidth), Field(artifact.Key, kNameWidth)};
  nextFree = static_cast<std::int16_t>(c + 1);
  if (c < 10) buttons[static_cast<std::size_t>(c + 1)].Visible = true;
  ++s_.Rev;
}

}  // namespace vorna
