#include "Cp1252.h"
#include "FixedText.h"
#include "OneLine.h"
#include "config/BindingValue.h"
#include "config/GameFiles.h"
#include "config/MainForm.h"
#include "model/DiskText.h"

namespace vorna {

void MainForm::WriteModelTo(qen::ProfileDocument& doc) const {
  for (int n = 0; n < kHandCount * kHandSlots; ++n) {
    std::string value = qen::TrimBlanks(s_.Hands[static_cast<std::size_t>(n / 10)][static_cast<std::size_t>(n % 10)].Class_Name);
    if (value.empty()) value = "None";
    doc.Write(kHandSection, HandOrderKey(n), ToDisk(qen::FirstLine(value)));
  }
  for (const KeyBinding& binding : s_.Keys) {
    // A blank key exists only when no configuration has been read; it has
    // no place in the file.
    const std::string key = qen::TrimBlanks(binding.ConfigKey);
    if (key.empty()) continue;
    doc.Write(kInputSection, ToDisk(key), ToDisk(qen::FirstLine(BindingValue(binding))));
  }
}

bool MainForm::WriteToIni(std::string_view fileName) {
  // No configuration file has been read (the folder holds no user.ini): the
  // game's own file is meant, never the System folder itself.
  if (fileName.empty()) fileName = kUserIni;
  const std::string path = SystemFile(fileName);
  // The game may have rewritten the file since VORNA read it: asked before
  // anything, the backup included, is written.
  switch (AskBeforeOverwrite(changeGuard_, path, prompter_, kProgramTitle)) {
    case OverwriteAnswer::Export:
      break;
    case OverwriteAnswer::Reload:
      RereadGameConfiguration(fileName);
      s_.ConfigExported = true;  // the model is the file's again
      Touch(kFlags);
      return false;
    case OverwriteAnswer::Cancel:
      return false;
  }
  const auto backup = KeepBackupOf(path);  // dropped again if the write changes nothing
  if (!backup) return false;
  qen::FileError error;
  bool ok = false;
  if (path.empty()) {
    error = qen::FileError{std::string(fileName), "no game folder has been chosen"};
  } else {
    // One document, all values applied with the per-call semantics, one
    // atomic save: the file holds either the old or the whole new model.
    qen::ProfileDocument doc;
    if (doc.Load(path, &error)) {
      WriteModelTo(doc);
      ok = doc.Save(path, &error);
    }
  }
  if (!ok) {
    Message("Error writing to user.ini\n" + error.Describe(), "", qen::MsgIcon::Critical);
    return false;
  }
  changeGuard_.Seen(path);  // VORNA's own write asks nothing next time
  s_.ConfigExported = true;
  Touch(kFlags);
  if (s_.Exporting) Message("Your configuration has been exported!", kProgramTitle);
  return true;
}

void MainForm::Export() {
  s_.Exporting = true;
  s_.gCurrentINI = kUserIni;
  WriteToIni(s_.gCurrentINI);
  s_.Exporting = false;
  Touch(kFlags);
}

}  // namespace vorna
