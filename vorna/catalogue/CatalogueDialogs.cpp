/*
 * Runs the add and delete dialogs on the state in s_. Typed text and the selection stay in the
 * dialog structs; confirming copies them into gShow_Name, gClass_Name and gKey_Name, or into
 * gDeletePos, where PutArtifactData and DeleteArtifactData read them. The artifact list is then
 * rebuilt unless the deletion failed. Raising Rev.dialogs tells a view that its dialogs are stale.
 */
#include <algorithm>

#include "Cp1252.h"
#include "FixedText.h"
#include "OneLine.h"
#include "catalogue/Catalogue.h"
#include "model/DisplayOrder.h"

namespace vorna {

namespace {
constexpr std::size_t kBoxLength = 30;

// The limit counts characters, not UTF-8 bytes, so an accented letter uses up one place, not two.
bool Acceptable(const std::string& text) {
  return qen::FitsCp1252(text) && qen::Utf8Length(text) <= kBoxLength;
}
}  // namespace

void Catalogue::OpenAddArtifact() {
  AddArtifactDialogState& dialog = s_.AddArtifact;
  // Only the first opening clears the boxes here; opening the dialog again while it is loaded
  // keeps what was typed.
  if (!dialog.Loaded) {
    dialog.Loaded = true;
    dialog.txtName.clear();
    dialog.txtClassName.clear();
  }
  dialog.Visible = true;
  ++s_.Rev.dialogs;
}

bool Catalogue::SetAddArtifactName(std::string text) {
  text = qen::WithoutLineBreaks(text);  // one line: a pasted break is dropped
  // A refused text leaves the box and the revision as they were.
  if (!Acceptable(text)) return false;
  s_.AddArtifact.txtName = std::move(text);
  ++s_.Rev.dialogs;
  return true;
}

bool Catalogue::SetAddArtifactClassName(std::string text) {
  text = qen::WithoutLineBreaks(text);
  if (!Acceptable(text)) return false;
  s_.AddArtifact.txtClassName = std::move(text);
  ++s_.Rev.dialogs;
  return true;
}

bool Catalogue::AddArtifactAdd(const GameFolder& game) {
  AddArtifactDialogState& dialog = s_.AddArtifact;
  // Tested as typed: a box of blanks passes here and is refused silently
  // by the append.
  if (dialog.txtClassName.empty() || dialog.txtName.empty()) {
    Message("Both text boxes must contain text!");
    return false;
  }
  s_.gShow_Name = qen::TrimBlanks(dialog.txtName);
  s_.gClass_Name = qen::TrimBlanks(dialog.txtClassName);
  std::string key = s_.gShow_Name;
  key.erase(std::remove(key.begin(), key.end(), ' '), key.end());
  // "Fire Ball" gives "k_FireBall". "FireBall" gives the same key, which PutArtifactData refuses
  // if a record already has it.
  s_.gKey_Name = "k_" + key;
  PutArtifactData();
  LoadArtifactList(game);
  dialog.txtName.clear();
  dialog.txtClassName.clear();
  ++s_.Rev.dialogs;
  return true;
}

void Catalogue::AddArtifactDone() {
  AddArtifactDialogState& dialog = s_.AddArtifact;
  dialog.txtName.clear();
  dialog.txtClassName.clear();
  s_.gShow_Name.clear();
  s_.gClass_Name.clear();
  dialog.Visible = false;
  ++s_.Rev.dialogs;
}

void Catalogue::OpenDeleteArtifact() {
  s_.DeleteArtifact = DeleteArtifactDialogState{};
  s_.DeleteArtifact.Visible = true;
  LoadDeleteList();
}

void Catalogue::LoadDeleteList() {
  DeleteArtifactDialogState& dialog = s_.DeleteArtifact;
  dialog.lstDelete.clear();
  dialog.SelectedIndex = -1;
  const auto records = catalogue_.Records(s_.gLastRecord);
  for (std::size_t i = 0; i < records.size(); ++i)
    dialog.lstDelete.push_back(DeleteListEntry{qen::TrimBlanks(records[i].Show_Name), static_cast<std::int32_t>(i + 1)});
  // Sorted by display name, so the item data, not the position, names the record.
  std::stable_sort(dialog.lstDelete.begin(), dialog.lstDelete.end(),
                   [](const DeleteListEntry& a, const DeleteListEntry& b) { return DisplayLess(a.Text, b.Text); });
  ++s_.Rev.dialogs;
}

void Catalogue::SelectDeleteEntry(int index) {
  DeleteArtifactDialogState& dialog = s_.DeleteArtifact;
  // An index outside the list counts as no selection, so a stale click cannot pick an entry.
  dialog.SelectedIndex = (index >= 0 && static_cast<std::size_t>(index) < dialog.lstDelete.size()) ? index : -1;
  ++s_.Rev.dialogs;
}

bool Catalogue::DeleteArtifactDelete(const GameFolder& game) {
  DeleteArtifactDialogState& dialog = s_.DeleteArtifact;
  if (dialog.SelectedIndex >= 0 && static_cast<std::size_t>(dialog.SelectedIndex) < dialog.lstDelete.size()) {
    // ItemData is the record number counted from 1: if record 3 sorts first, index 0 still deletes
    // record 3.
    s_.gDeletePos = dialog.lstDelete[static_cast<std::size_t>(dialog.SelectedIndex)].ItemData;
    if (!DeleteArtifactData()) {
      // Reported; the catalogue, the list, the hands and keys stay as they
      // were, so the same deletion can be tried again.
      ++s_.Rev.dialogs;
      return false;
    }
    // The entries carry record numbers from before the deletion, so they are read again before
    // another can be chosen.
    LoadDeleteList();
  } else {
    Message("No items are selected.");
  }
  LoadArtifactList(game);
  ++s_.Rev.dialogs;
  return true;
}

void Catalogue::DeleteArtifactDone() {
  // Position 0 lies below the first record, so DeleteArtifactData refuses it until a new entry is
  // chosen.
  s_.gDeletePos = 0;
  s_.DeleteArtifact = DeleteArtifactDialogState{};
  ++s_.Rev.dialogs;
}

}  // namespace vorna
