/*
 * Runs the dialogs that add and delete catalogue artifacts, working on the form's shared state.
 * Adding passes the names through the gShow_Name, gClass_Name and gKey_Name globals, deleting
 * passes a record number through gDeletePos; these must be set before the catalogue call that
 * follows. Afterwards the artifact list is loaded again and the selected key shown anew.
 */
#include <algorithm>

#include "Cp1252.h"
#include "FixedText.h"
#include "OneLine.h"
#include "config/MainForm.h"
#include "keys/CommandTables.h"

namespace vorna {

namespace {
constexpr std::size_t kBoxLength = 30;

// The limit counts characters, not UTF-8 bytes, so 30 accented letters still fit.
bool Acceptable(const std::string& text) {
  return qen::FitsCp1252(text) && qen::Utf8Length(text) <= kBoxLength;
}
}  // namespace

void MainForm::OpenAddArtifact() {
  AddArtifactDialogState& dialog = s_.AddArtifact;
  // Done hides the dialog but leaves Loaded set, so this clearing happens on the first opening
  // only; later ones find the boxes as Done emptied them.
  if (!dialog.Loaded) {
    dialog.Loaded = true;
    dialog.txtName.clear();
    dialog.txtClassName.clear();
  }
  dialog.Visible = true;
  Touch(kDialogs);
}

bool MainForm::SetAddArtifactName(std::string text) {
  text = qen::WithoutLineBreaks(text);  // one line: a pasted break is dropped
  // A refused text leaves the box's stored text as it was.
  if (!Acceptable(text)) return false;
  s_.AddArtifact.txtName = std::move(text);
  Touch(kDialogs);
  return true;
}

bool MainForm::SetAddArtifactClassName(std::string text) {
  text = qen::WithoutLineBreaks(text);
  if (!Acceptable(text)) return false;
  s_.AddArtifact.txtClassName = std::move(text);
  Touch(kDialogs);
  return true;
}

void MainForm::AddArtifactAdd() {
  AddArtifactDialogState& dialog = s_.AddArtifact;
  // Tested as typed: a box of blanks passes here and is refused silently
  // by the append.
  if (dialog.txtClassName.empty() || dialog.txtName.empty()) {
    Message("Both text boxes must contain text!");
    return;
  }
  s_.gShow_Name = qen::TrimBlanks(dialog.txtName);
  s_.gClass_Name = qen::TrimBlanks(dialog.txtClassName);
  // The key is the trimmed name without its inner blanks: "Red Orb" becomes k_RedOrb.
  std::string key = s_.gShow_Name;
  key.erase(std::remove(key.begin(), key.end(), ' '), key.end());
  s_.gKey_Name = "k_" + key;
  PutArtifactData();
  LoadArtifactList();
  ReshowSelectedKey();  // the artifact drop-down was refilled
  // The dialog stays visible with empty boxes, ready for another artifact.
  dialog.txtName.clear();
  dialog.txtClassName.clear();
  Touch(kDialogs | kFlags);
}

void MainForm::AddArtifactDone() {
  AddArtifactDialogState& dialog = s_.AddArtifact;
  dialog.txtName.clear();
  dialog.txtClassName.clear();
  s_.gShow_Name.clear();
  s_.gClass_Name.clear();
  dialog.Visible = false;
  Touch(kDialogs | kFlags);
}

void MainForm::OpenDeleteArtifact() {
  s_.DeleteArtifact = DeleteArtifactDialogState{};
  s_.DeleteArtifact.Visible = true;
  LoadDeleteList();
}

void MainForm::LoadDeleteList() {
  DeleteArtifactDialogState& dialog = s_.DeleteArtifact;
  dialog.lstDelete.clear();
  // The old index would point at a different entry once the list is refilled.
  dialog.SelectedIndex = -1;
  const auto records = catalogue_.Records(s_.gLastRecord);
  // Record numbers start at 1, so the first record carries item data 1 wherever sorting puts it.
  for (std::size_t i = 0; i < records.size(); ++i)
    dialog.lstDelete.push_back(DeleteListEntry{qen::TrimBlanks(records[i].Show_Name), static_cast<std::int32_t>(i + 1)});
  // Sorted by display name, so the item data, not the position, names the record.
  std::stable_sort(dialog.lstDelete.begin(), dialog.lstDelete.end(),
                   [](const DeleteListEntry& a, const DeleteListEntry& b) { return DisplayLess(a.Text, b.Text); });
  Touch(kDialogs);
}

void MainForm::SelectDeleteEntry(int index) {
  DeleteArtifactDialogState& dialog = s_.DeleteArtifact;
  // An index outside the list counts as no selection, stored as -1.
  dialog.SelectedIndex = (index >= 0 && static_cast<std::size_t>(index) < dialog.lstDelete.size()) ? index : -1;
  Touch(kDialogs);
}

void MainForm::DeleteArtifactDelete() {
  DeleteArtifactDialogState& dialog = s_.DeleteArtifact;
  if (dialog.SelectedIndex >= 0 && static_cast<std::size_t>(dialog.SelectedIndex) < dialog.lstDelete.size()) {
    // Takes the record number from the entry, since the row in the sorted list says nothing about
    // the position in the catalogue.
    s_.gDeletePos = dialog.lstDelete[static_cast<std::size_t>(dialog.SelectedIndex)].ItemData;
    if (!DeleteArtifactData()) {
      // Reported; the catalogue, the list, the hands and keys stay as they
      // were, so the same deletion can be tried again.
      Touch(kDialogs);
      return;
    }
    // Deleting can shift the record numbers, so the entries are built afresh, which also drops the
    // selection.
    LoadDeleteList();
  } else {
    Message("No items are selected.");
  }
  // Also runs after the "No items" message; only a failed deletion returns before this refresh.
  LoadArtifactList();
  if (s_.tabMain == 1 && s_.SelectedKeyRow > 0) ShowKeyBinding(s_.SelectedKeyRow);
  RereadThroughMemory(true);
  ReshowSelectedKey();
  Touch(kAll);
}

void MainForm::DeleteArtifactDone() {
  s_.gDeletePos = 0;
  // 0 names no record, as numbering starts at 1.
  s_.DeleteArtifact = DeleteArtifactDialogState{};
  Touch(kDialogs | kFlags);
}

}  // namespace vorna
