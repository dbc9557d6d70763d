#include <algorithm>

#include "Cp1252.h"
#include "FixedText.h"
#include "keys/KeyEditor.h"

namespace vorna {

void KeyEditor::ShowKeySlots() {
  const ArtifactCatalogue::Pin pin(catalogue_.File());
  auto& buttons = s_.cmdKeyBinding;
  for (int i = 1; i <= kKeySlots; ++i) {
    ClearSlotButton(buttons[static_cast<std::size_t>(i)]);
    buttons[static_cast<std::size_t>(i)].Visible = i == 1;
  }
  s_.NextKeySlot = 1;
  KeyBinding* binding = SelectedBinding();
  if (!binding) return;

  // Artifacts the catalogue no longer knows drop out; the rest close up.
  std::array<KeyCommand, kKeySlots> kept{};
  int count = 0;
  for (const KeyCommand& slot : binding->Slots) {
    const std::string className = qen::TrimBlanks(qen::Utf8Left(slot.Command, kNameWidth));
    if (className.empty() || qen::IsBlankField(catalogue_.GetKeyName(className))) continue;
    kept[static_cast<std::size_t>(count++)] = slot;
  }
  binding->Slots = kept;

  for (int n = 1; n <= count; ++n) {
    const KeyCommand& slot = binding->Slots[static_cast<std::size_t>(n - 1)];
    SlotButton& b = buttons[static_cast<std::size_t>(n)];
    const std::string key = qen::TrimBlanks(slot.Param);
    b.Tag = qen::TrimBlanks(slot.Command);
    b.Picture = catalogue_.ImageKeyExists(key) ? key : std::string();
    b.ToolTip = catalogue_.ItemTextForKey(key);
    b.Visible = true;
    s_.NextKeySlot = static_cast<std::int16_t>(n + 1);
    if (n < kKeySlots) buttons[static_cast<std::size_t>(n + 1)].Visible = true;
  }
  Touch(kPanel);
}

void KeyEditor::FillKeyPosition(int n, const ArtifactItem& artifact) {
  KeyBinding* binding = SelectedBinding();
  KeyRow* row = SelectedRow();
  SlotButton& b = s_.cmdKeyBinding[static_cast<std::size_t>(n)];
  catalogue_.SetSlotButton(b, artifact.Key, artifact.Tag);
  row->Cells[static_cast<std::size_t>(n)] = artifact.Text;
  binding->Slots[static_cast<std::size_t>(n - 1)] = KeyCommand{Field(b.Tag, kCommandWidth), Field(artifact.Key, kParamWidth)};
}

void KeyEditor::MoveKeyPosition(int from, int to) {
  KeyBinding* binding = SelectedBinding();
  KeyRow* row = SelectedRow();
  CopySlotButton(s_.cmdKeyBinding[static_cast<std::size_t>(from)], s_.cmdKeyBinding[static_cast<std::size_t>(to)]);
  row->Cells[static_cast<std::size_t>(to)] = row->Cells[static_cast<std::size_t>(from)];
  binding->Slots[static_cast<std::size_t>(to - 1)] = binding->Slots[static_cast<std::size_t>(from - 1)];
}

void KeyEditor::DropOnKeySlot(int index, const std::optional<ArtifactItem>& dragged) {
  if (index < 1 || index > kKeySlots || !SelectedBinding() || !SelectedRow() || !dragged) return;
  const ArtifactItem artifact = *dragged;
  auto& buttons = s_.cmdKeyBinding;
  const int next = s_.NextKeySlot;
  if (next >= 6) {
    FillKeyPosition(index, artifact);  // a full key: replace, nothing moves
  } else {
    const int i = std::min(index, next);  // only buttons up to the empty target take drops
    for (int s = next - 1; s >= i; --s) MoveKeyPosition(s, s + 1);
    FillKeyPosition(i, artifact);
    s_.NextKeySlot = static_cast<std::int16_t>(next + 1);
    if (next < 5) buttons[static_cast<std::size_t>(next + 1)].Visible = true;
  }
  edited_({"Drop " + artifact.Text + " onto " + SelectedRow()->Text});
  Touch(kPanel | kKeyRows);
}

void KeyEditor::ClickKeySlot(int index) {
  if (index < 1 || index > kKeySlots || !SelectedBinding() || !SelectedRow()) return;
  auto& buttons = s_.cmdKeyBinding;
  EditNote note;
  if (buttons[static_cast<std::size_t>(index)].IsFilled()) {
    KeyBinding* binding = SelectedBinding();
    KeyRow* row = SelectedRow();
    note.name = "Remove " + buttons[static_cast<std::size_t>(index)].ToolTip + " from " + row->Text;
    const int end = s_.NextKeySlot;
    for (int s = index + 1; s <= end; ++s) {
      if (s == 6) {
        ClearSlotButton(buttons[5]);
        row->Cells[5].clear();
        binding->Slots[4] = KeyCommand{};
      } else {
        MoveKeyPosition(s, s - 1);
      }
    }
    if (s_.NextKeySlot > 1 && s_.NextKeySlot < 6) buttons[static_cast<std::size_t>(s_.NextKeySlot)].Visible = false;
    --s_.NextKeySlot;
    Touch(kPanel | kKeyRows);
  }
  edited_(note);
}

void KeyEditor::AppendKeySlot(const std::optional<ArtifactItem>& dragged) {
  const KeyRow* row = SelectedRow();
  // Only a key whose slots are on show takes an artifact: after Reset Keys
  // the row stays selected but its panel is hidden and NextKeySlot is what
  // the reader left, which says nothing of this key.
  const bool slotsShown = s_.cmdKeyBinding[1].Visible;
  EditNote note;
  if (row && slotsShown && dragged && qen::TrimBlanks(row->Cells[kColBindType]) == "UseSpecifiedVelith") {
    const int next = s_.NextKeySlot;
    if (next < 6) {
      note.name = "Add " + dragged->Text + " to " + row->Text;
      FillKeyPosition(next, *dragged);
      s_.NextKeySlot = static_cast<std::int16_t>(next + 1);
      if (next < 5) s_.cmdKeyBinding[static_cast<std::size_t>(next + 1)].Visible = true;
      Touch(kPanel | kKeyRows);
    } else {
      prompter_.Message("This row is already full, remove an artifact before trying to add with this operation.", "VORNA",
                        qen::MsgIcon::None, qen::MsgButtons::Ok);
    }
  }
  edited_(note);
}

}  // namespace vorna
