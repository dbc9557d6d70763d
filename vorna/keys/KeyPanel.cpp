/*
 * Keeps three views of a key in step: its binding record, its key list row and the editor panel.
 * Showing a key copies the row into the panel, while a choice in the panel goes the other way,
 * into record and row, and is then reported through the edited callback. The IgnoreEdits flag
 * separates the two directions: while it is set, the handlers update the panel but neither the
 * binding nor the row. Changed areas are counted so that a view can tell what to draw again. The
 * key list must be built before a key can be shown or edited.
 */
#include "Cp1252.h"
#include "OneLine.h"
#include "FixedText.h"
#include "keys/CommandTables.h"
#include "keys/KeyEditor.h"
#include "model/DisplayOrder.h"
#include "model/KeyTable.h"

namespace vorna {

namespace {
constexpr const char* kPromptAction = "Select an action:";
constexpr const char* kPromptHand = "Select a hand:";
constexpr const char* kPromptArtifact = "Select an artifact:";
constexpr const char* kPromptMessage = "Enter a message:";
constexpr std::size_t kMessageLength = 128;

// Keeps index and text in step: an index outside the entries, such as 10 among the ten hands,
// becomes -1 with an empty text.
void Select(ComboState& combo, int index) {
  combo.ListIndex = (index >= 0 && static_cast<std::size_t>(index) < combo.Entries.size()) ? index : -1;
  combo.Text = combo.ListIndex >= 0 ? combo.Entries[static_cast<std::size_t>(combo.ListIndex)] : std::string();
}

// Which value editor shows: the others are hidden (they keep their values).
enum class Editor { None, Action, Hand, Talk, Slots, Artifact };

// Sets the visibility of all value editors on each call, so the editor of the previous bind type
// can't stay behind. Slots and None look the same here; the slot buttons are shown or hidden by
// the caller. A null prompt hides the caption as well.
void ShowEditor(KeyPanelState& panel, Editor editor, const char* prompt) {
  PanelVisibility& v = panel.Visible;
  v.cboActionBind = editor == Editor::Action;
  v.chkAdvanced = editor == Editor::Action;
  v.cboSelectHands = editor == Editor::Hand;
  v.cboArtifactList = editor == Editor::Artifact;
  v.optTalkSay = v.optTalkTeamSay = v.txtTalkMessage = editor == Editor::Talk;
  v.lblComboType = prompt != nullptr;
  panel.lblComboType = prompt ? prompt : "";
}
}  // namespace

// The edited callback must be callable, since the handlers call it without a test.
KeyEditor::KeyEditor(qen::Prompter& prompter, const Catalogue& catalogue, std::function<void(const EditNote&)> edited)
    : prompter_(prompter), catalogue_(catalogue), edited_(std::move(edited)) {
  s_.Panel.cboBindType.Entries = BindTypeEntries();
  s_.Panel.cboSelectHands.Entries = HandEntries();
}

// The areas are bits and may be combined. The counters only go up, so a view finds a stale area by
// comparing with the number it last drew.
void KeyEditor::Touch(unsigned areas) {
  if (areas & kKeyRows) ++s_.Rev.keyRows;
  if (areas & kPanel) ++s_.Rev.panel;
}

// Rows are added in KeyTable order, which is what lets row r + 1 stand for record r everywhere
// else. The bind type cells start empty; ResetKeyListTypes fills them.
void KeyEditor::BuildKeyList() {
  s_.NextKeySlot = 1;
  s_.lstKeyBindings.clear();
  for (const auto& entry : KeyTable())
    s_.lstKeyBindings.push_back(KeyRow{std::string(entry.RowKey), std::string(entry.DisplayText), {}});
  s_.Panel.cboBindType = ComboState{BindTypeEntries(), -1, {}};
  LoadActionList();
  s_.Panel.cboSelectHands = ComboState{HandEntries(), -1, {}};
  Touch(kKeyRows | kPanel);
}

void KeyEditor::ClearKeyTable() {
  // Qualified because the member of the same name hides the free function.
  vorna::ClearKeyTable(s_.Keys);
  Touch(kKeyRows);
}

// Writes the word that ShowKeyBinding compares with, in the bind type column alone; the other
// cells keep their text.
void KeyEditor::ResetKeyListTypes() {
  for (KeyRow& row : s_.lstKeyBindings) row.Cells[kColBindType] = "None";
  Touch(kKeyRows);
}

void KeyEditor::ReplaceTable(const KeyBindingTable& keys) {
  s_.Keys = keys;
  Touch(kKeyRows);
}

// Row must be in range, as there is no check here: row 0 would wrap round to a huge index.
KeyLine KeyEditor::Line(int row) const {
  const auto r = static_cast<std::size_t>(row - 1);
  return KeyLine{s_.Keys[r], s_.lstKeyBindings[r]};
}

// Rows outside the list are skipped. The panel is shown again after the loop, so it reads the
// restored rows.
void KeyEditor::RestoreLines(const std::vector<std::pair<int, KeyLine>>& lines) {
  for (const auto& [row, line] : lines) {
    if (row < 1 || static_cast<std::size_t>(row) > s_.lstKeyBindings.size()) continue;
    s_.Keys[static_cast<std::size_t>(row - 1)] = line.Binding;
    s_.lstKeyBindings[static_cast<std::size_t>(row - 1)] = line.Row;
  }
  Touch(kKeyRows | kPanel);
  ReshowSelectedKey();
}

void KeyEditor::ReadOneKey(int row, std::string_view value) {
  if (row < 1 || static_cast<std::size_t>(row) > s_.lstKeyBindings.size()) return;
  // The reader leaves what it parsed last in these; they belong to the key
  // on show.
  const std::string pending = s_.PendingCommands;
  const std::int16_t next = s_.NextKeySlot;
  // A full copy, since parsing may change panel values while a different key is on show.
  const KeyPanelState panel = s_.Panel;
  ParseBinding(value, KeyTable()[static_cast<std::size_t>(row - 1)].ConfigKey);
  s_.PendingCommands = pending;
  s_.NextKeySlot = next;
  s_.Panel = panel;
  Touch(kKeyRows | kPanel);
  if (row == s_.SelectedKeyRow) ReshowSelectedKey();
}

// The new entries come without a selection; the selected key has to be shown again for its
// artifact to appear.
void KeyEditor::SetArtifactCombo(std::vector<std::string> entries) {
  s_.Panel.cboArtifactList = ComboState{std::move(entries), -1, {}};
  Touch(kPanel);
}

// ShowKeyBinding clears the flag at its end, once a valid row has been shown.
void KeyEditor::IgnoreEditsUntilKeyShown() { s_.IgnoreEdits = true; }

// The visible bind type box stands for an open panel: ShowKeyBinding turns it on and HidePanel
// turns it off, while the selected row outlives both.
void KeyEditor::ReshowSelectedKey() {
  if (s_.SelectedKeyRow > 0 && s_.Panel.Visible.cboBindType) ShowKeyBinding(s_.SelectedKeyRow);
}

// Null when no key is selected, so each edit handler tests it before writing. The pointer leads
// into the state itself.
KeyBinding* KeyEditor::SelectedBinding() {
  if (s_.SelectedKeyRow < 1 || s_.SelectedKeyRow > kKeyCount) return nullptr;
  return &s_.Keys[static_cast<std::size_t>(s_.SelectedKeyRow - 1)];
}

// Bounded by the rows present, so it is null until the key list has been built, even if a record
// exists.
KeyRow* KeyEditor::SelectedRow() {
  if (s_.SelectedKeyRow < 1 || static_cast<std::size_t>(s_.SelectedKeyRow) > s_.lstKeyBindings.size()) return nullptr;
  return &s_.lstKeyBindings[static_cast<std::size_t>(s_.SelectedKeyRow - 1)];
}

int KeyEditor::FindComboIndex(std::string_view search, const ComboState& combo) const {
  return vorna::FindComboIndex(search, combo.Entries);
}

// Picks the set by the Advanced tick and sorts it, so an index in the drop-down is no index into
// the command tables. Selection and text are emptied.
void KeyEditor::LoadActionList() {
  s_.Panel.cboActionBind = ComboState{SortedForDisplay(s_.Panel.chkAdvanced ? AdvancedActions() : OrdinaryActions()), -1, {}};
  Touch(kPanel);
}

void KeyEditor::SetActionComboText(const std::string& text) {
  ComboState& combo = s_.Panel.cboActionBind;
  const int index = FindComboIndex(text, combo);
  if (index >= 0) {
    Select(combo, index);
  } else {
    // An action in neither set shows as typed text.
    combo.ListIndex = -1;
    combo.Text = text;
  }
}

// The selected row is kept, so the same key can be shown again later. Button 0 is unused; the
// slots count from 1.
void KeyEditor::HidePanel() {
  s_.Panel.Visible = PanelVisibility{};
  for (int i = 1; i <= kKeySlots; ++i) {
    ClearSlotButton(s_.cmdKeyBinding[static_cast<std::size_t>(i)]);
    s_.cmdKeyBinding[static_cast<std::size_t>(i)].Visible = false;
  }
  Touch(kPanel);
}

void KeyEditor::ShowKeyBinding(int rowNumber) {
  if (rowNumber < 1 || static_cast<std::size_t>(rowNumber) > s_.lstKeyBindings.size()) return;
  s_.SelectedKeyRow = rowNumber;
  // A copy, so the type and cells read below don't depend on what the calls in between do to the
  // list.
  const KeyRow row = s_.lstKeyBindings[static_cast<std::size_t>(rowNumber - 1)];
  KeyPanelState& panel = s_.Panel;
  panel.Visible.lblKeyDesc = panel.Visible.lblKeyToBind = panel.Visible.lblBindDesc = panel.Visible.cboBindType = true;
  panel.lblKeyToBind = row.Text;
  // From here to the end the controls only repeat what the row holds, so a change they signal must
  // not count as an edit of the user.
  s_.IgnoreEdits = true;
  Select(panel.cboBindType, FindComboIndex(row.Cells[kColBindType], panel.cboBindType));

  const std::string& type = row.Cells[kColBindType];
  const auto hideSlots = [&] {
    for (int i = 1; i <= kKeySlots; ++i) s_.cmdKeyBinding[static_cast<std::size_t>(i)].Visible = false;
  };
  if (type == "None") {
    hideSlots();
    ShowEditor(panel, Editor::None, nullptr);
  } else if (type == "Talk") {
    // Anything but Say shows as TeamSay, so one of the two option buttons is on.
    const bool say = qen::TrimBlanks(row.Cells[1]) == "Say";
    panel.optTalkSay = say;
    panel.optTalkTeamSay = !say;
    panel.txtTalkMessage = qen::TrimBlanks(row.Cells[2]);
    hideSlots();
    ShowEditor(panel, Editor::Talk, kPromptMessage);
  } else if (type == "Action") {
    SetActionComboText(row.Cells[1]);
    hideSlots();
    ShowEditor(panel, Editor::Action, kPromptAction);
  } else if (type == "SelectHand") {
    Select(panel.cboSelectHands, FindComboIndex(row.Cells[1], panel.cboSelectHands));
    hideSlots();
    ShowEditor(panel, Editor::Hand, kPromptHand);
  } else if (type == "UseSpecifiedVelith") {
    // No hideSlots here, because ShowKeySlots looks after the buttons of this type.
    ShowKeySlots();
    ShowEditor(panel, Editor::Slots, nullptr);
  } else if (type == "Select") {
    Select(panel.cboArtifactList, FindComboIndex(row.Cells[1], panel.cboArtifactList));
    hideSlots();
    ShowEditor(panel, Editor::Artifact, kPromptArtifact);
  }
  s_.IgnoreEdits = false;
  Touch(kPanel | kKeyRows);
}

// Starts the binding afresh under the chosen type: commands and cells are emptied first, then the
// matching editor is opened without a value. Choosing the type a key already has empties it too.
void KeyEditor::ChooseBindType(int index) {
  KeyPanelState& panel = s_.Panel;
  Select(panel.cboBindType, index);
  Touch(kPanel);
  if (s_.IgnoreEdits) return;
  KeyBinding* binding = SelectedBinding();
  KeyRow* row = SelectedRow();
  // Relies on the drop-down listing the words in BindType order; an index without a type changes
  // no binding.
  const auto type = BindTypeFromNumber(index);
  if (!binding || !row || !type) return;

  binding->BindType = *type;
  for (KeyCommand& slot : binding->Slots) slot = KeyCommand{};
  row->Cells[kColBindType] = std::string(BindTypeWord(*type));
  // Cell 0 holds the type word just written, so clearing starts at 1.
  for (int c = 1; c <= 5; ++c) row->Cells[static_cast<std::size_t>(c)].clear();

  const auto hideSlots = [&] {
    for (int i = 1; i <= kKeySlots; ++i) s_.cmdKeyBinding[static_cast<std::size_t>(i)].Visible = false;
  };
  switch (*type) {
    case BindType::None:
      hideSlots();
      ShowEditor(panel, Editor::None, nullptr);
      break;
    case BindType::Action:
      hideSlots();
      panel.cboActionBind.ListIndex = -1;
      panel.cboActionBind.Text.clear();
      ShowEditor(panel, Editor::Action, kPromptAction);
      break;
    case BindType::SelectHand:
      hideSlots();
      Select(panel.cboSelectHands, -1);
      ShowEditor(panel, Editor::Hand, kPromptHand);
      break;
    case BindType::UseSpecifiedVelith:
      for (int i = 1; i <= kKeySlots; ++i) {
        ClearSlotButton(s_.cmdKeyBinding[static_cast<std::size_t>(i)]);
        s_.cmdKeyBinding[static_cast<std::size_t>(i)].Visible = i == 1;  // the empty drop target
      }
      // With all slots emptied, the next artifact belongs in the first one.
      s_.NextKeySlot = 1;
      ShowEditor(panel, Editor::Slots, nullptr);
      break;
    case BindType::Talk:
      hideSlots();
      ShowEditor(panel, Editor::Talk, kPromptMessage);
      // Both calls run as edits and report themselves, so choosing Talk reports three times, with
      // the type change last. The binding must already be cleared, as they fill slots 0 and 1.
      TalkMessageChanged("");  // the message starts empty
      TalkSay();               // and "Say" is chosen, as its own edit
      break;
    case BindType::Select:
      hideSlots();
      Select(panel.cboArtifactList, -1);
      ShowEditor(panel, Editor::Artifact, kPromptArtifact);
      break;
  }
  // Reported after record and row have changed, so the callback finds the new state.
  edited_({"Set " + row->Text + " to " + std::string(BindTypeWord(*type))});
  Touch(kPanel | kKeyRows);
}

void KeyEditor::ChooseAction(int index) {
  ComboState& combo = s_.Panel.cboActionBind;
  if (index < 0 || static_cast<std::size_t>(index) >= combo.Entries.size()) return;
  ActionTextChanged(combo.Entries[static_cast<std::size_t>(index)]);
  // Set last, because ActionTextChanged can drop the index but doesn't select an entry.
  combo.ListIndex = index;
}

// False means refused, with panel and binding left as they were. True is also returned when the
// text was only shown, during IgnoreEdits or with no key selected.
bool KeyEditor::ActionTextChanged(std::string text) {
  text = qen::WithoutLineBreaks(text);  // one line: a pasted break is dropped
  if (!qen::FitsCp1252(text)) return false;  // the file could not hold it
  ComboState& combo = s_.Panel.cboActionBind;
  // Typing away from the picked entry deselects it; otherwise index and text would disagree.
  if (combo.ListIndex >= 0 && combo.Entries[static_cast<std::size_t>(combo.ListIndex)] != text) combo.ListIndex = -1;
  combo.Text = text;
  Touch(kPanel);
  if (s_.IgnoreEdits) return true;
  KeyBinding* binding = SelectedBinding();
  KeyRow* row = SelectedRow();
  if (!binding || !row) return true;
  binding->Slots[0].Command = Field(text, kCommandWidth);  // the row keeps the whole text
  row->Cells[1] = text;
  // The tag joins typing in one box of one key: row 5 gives 1005 here and 2005 for its message.
  // With 164 rows the two ranges don't meet.
  edited_({"Set Action of " + row->Text, kJoinAction + SelectedKeyRowTag()});
  Touch(kKeyRows);
  return true;
}

void KeyEditor::ChooseHand(int index) {
  ComboState& combo = s_.Panel.cboSelectHands;
  if (index < 0 || static_cast<std::size_t>(index) >= combo.Entries.size()) return;
  Select(combo, index);
  Touch(kPanel);
  if (s_.IgnoreEdits) return;
  KeyBinding* binding = SelectedBinding();
  KeyRow* row = SelectedRow();
  if (!binding || !row) return;
  // The whole entry is the command, for example SelectHand 3, with no separate parameter.
  binding->Slots[0].Command = Field(combo.Text, kCommandWidth);
  row->Cells[1] = combo.Text;
  edited_({"Set Hand of " + row->Text});
  Touch(kKeyRows);
}

// Stores the artifact by class name and key name in the binding, but by display name in the row,
// which is what ShowKeyBinding searches for later.
void KeyEditor::ChooseSelectArtifact(int index) {
  ComboState& combo = s_.Panel.cboArtifactList;
  if (index < 0 || static_cast<std::size_t>(index) >= combo.Entries.size()) return;
  Select(combo, index);
  Touch(kPanel);
  if (s_.IgnoreEdits) return;
  KeyBinding* binding = SelectedBinding();
  KeyRow* row = SelectedRow();
  if (!binding || !row) return;
  // The first record with that display name wins; a name no longer in the
  // catalogue gives an empty class name and a blank key.
  const ArtifactRecord record = catalogue_.GetArtifactData(catalogue_.FindArtifact(ArtifactQuery{std::nullopt, combo.Text}));
  // Two slots are used: the first holds the word Select, the second the artifact it applies to.
  binding->Slots[0] = KeyCommand{Field("Select", kCommandWidth), Field("", kParamWidth)};
  binding->Slots[1] = KeyCommand{Field(qen::TrimBlanks(record.Class_Name), kCommandWidth), Field(record.Key_Name, kParamWidth)};
  row->Cells[1] = combo.Text;
  edited_({"Set Artifact of " + row->Text});
  Touch(kKeyRows);
}

void KeyEditor::TalkSay() { ChooseTalkWord(true); }

void KeyEditor::TalkTeamSay() { ChooseTalkWord(false); }

// Sets both buttons together so they stay opposite. The word goes to slot 0 and cell 1; the
// message beside it in slot 1 and cell 2 is not touched.
void KeyEditor::ChooseTalkWord(bool say) {
  s_.Panel.optTalkSay = say;
  s_.Panel.optTalkTeamSay = !say;
  Touch(kPanel);
  if (s_.IgnoreEdits) return;
  KeyBinding* binding = SelectedBinding();
  KeyRow* row = SelectedRow();
  if (!binding || !row) return;
  const char* word = say ? "Say" : "TeamSay";
  binding->Slots[0].Command = Field(word, kCommandWidth);
  row->Cells[1] = word;
  edited_({"Set Message of " + row->Text});
  Touch(kKeyRows);
}

// False has two meanings: a refused text changes nothing, while a text that is too long is stored
// cut. With 130 characters, 128 are kept and the result is false, so the box must be set from the
// state again.
bool KeyEditor::TalkMessageChanged(std::string text) {
  text = qen::WithoutLineBreaks(text);
  if (!qen::FitsCp1252(text)) return false;
  // The box holds at most 128 characters, the width of a command.
  const std::string kept = qen::Utf8Left(text, kMessageLength);
  s_.Panel.txtTalkMessage = kept;
  Touch(kPanel);
  if (!s_.IgnoreEdits) {
    KeyBinding* binding = SelectedBinding();
    KeyRow* row = SelectedRow();
    if (binding && row) {
      binding->Slots[1].Command = Field(kept, kCommandWidth);
      row->Cells[2] = kept;
      edited_({"Set Message of " + row->Text, kJoinMessage + SelectedKeyRowTag()});
      Touch(kKeyRows);
    }
  }
  return kept == text;
}

// The tick is stored before the list is loaded, because LoadActionList reads it to pick the set.
void KeyEditor::SetAdvanced(bool ticked) {
  s_.Panel.chkAdvanced = ticked;
  Touch(kPanel);
  if (s_.IgnoreEdits) return;
  LoadActionList();
  // The binding keeps its action; the drop-down shows it again.
  const KeyRow* row = SelectedRow();
  // Needed because loading emptied the text. An action missing from the new set comes back as
  // typed text with no entry selected, and nothing is reported as an edit.
  SetActionComboText(row ? row->Cells[1] : std::string());
}

}  // namespace vorna
