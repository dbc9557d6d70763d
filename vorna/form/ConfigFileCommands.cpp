// The ConfigFile commands, exit, and the re-read of the whole model.
#include "FixedText.h"
#include "form/MainForm.h"
#include "model/GameFiles.h"

namespace vorna {

namespace {
qen::FileDialogSpec ConfigDialog(bool save) {
  qen::FileDialogSpec spec;
  // The second of the two filters is preselected by its number, so changing the order of the pairs
  // changes which one comes up first.
  spec.filter = "All Files (*.*)|*.*|Config Files (*.cfg)|*.cfg";
  spec.filterIndex = 2;
  spec.overwritePrompt = save;
  return spec;
}

// The name of a file without its folder, as a step names it.
std::string FileNameOf(const std::string& path) {
  const std::size_t cut = path.find_last_of("/\\");
  // For "C:\cfg\a.cfg" the last separator is at 6 and the name is "a.cfg". A path that ends in a
  // separator gives an empty name.
  return cut == std::string::npos ? path : path.substr(cut + 1);
}
}  // namespace

void MainForm::Save() { SaveCfgFile(s_.CurrentCfgFile); }

void MainForm::SaveAs() {
  const auto path = prompter_.SaveFile(ConfigDialog(true));
  if (!path) return;
  s_.CurrentCfgFile = *path;
  Touch(kFlags);
  SaveCfgFile(s_.CurrentCfgFile);
}

bool MainForm::SaveCfgFile(const std::string& path) {
  // SaveAs asks for a path and calls back here with it, so Save with no current file goes through
  // the same write.
  if (path.empty()) {
    SaveAs();
    return s_.ConfigSaved;
  }
  if (!config_.WriteCfgFile(path, hands_.state().Hands, keys_.state().Keys)) return false;
  s_.ConfigSaved = true;
  // Settles any change still waiting before it marks the step, so the mark lands on the step the
  // file holds.
  Reached(true, false);
  Touch(kFlags);
  return true;
}

void MainForm::Open() {
  // Both questions come before the file dialog, since OpenCfgFile replaces the hands and keys they
  // offer to keep.
  if (!s_.ConfigSaved && AskYesNo("Would you like to save this configuration before loading a new one?", kProgramTitle))
    SaveAs();
  if (!s_.ConfigExported &&
      AskYesNo("Would you like to export this configuration before loading a new one?", kProgramTitle))
    WriteToIni(s_.gCurrentINI);
  const auto path = prompter_.OpenFile(ConfigDialog(false));
  if (!path) return;
  OpenCfgFile(*path);
}

bool MainForm::OpenCfgFile(const std::string& path) {
  // Read into local tables first, so a failed read returns before the form's own hands and keys
  // are touched.
  HandTable hands;
  KeyBindingTable keys;
  if (!config_.ReadCfgFile(path, hands, keys)) return false;
  // Must come before RereadThroughMemory, whose call of Reached records the step and uses up the
  // name.
  Noted({"Open " + FileNameOf(qen::TrimBlanks(path))});
  hands_.ReplaceTable(hands);
  keys_.ReplaceTable(keys);
  const std::string currentIni = s_.gCurrentINI;
  s_.gCurrentINI = kScratchIni;
  RereadThroughMemory(false);
  s_.gCurrentINI = currentIni;
  s_.CurrentCfgFile = qen::TrimBlanks(path);
  s_.ConfigSaved = true;
  keys_.ReshowSelectedKey();
  // The exported mark was set inside RereadThroughMemory. This one adds the saved mark at the step
  // now reached.
  Reached(true, false);
  Touch(kAll);
  return true;
}

void MainForm::RereadThroughMemory(bool keysFirst) {
  // The same writer and readers as a pass through a scratch profile, held in
  // memory: artifacts the catalogue lacks drop out, no file is touched.
  qen::ProfileDocument scratch;
  scratch.LoadBytes({});
  WriteModelTo(scratch);
  s_.ConfigExported = true;
  if (keysFirst) {
    LoadKeysFrom(scratch);
    LoadHandsFrom(scratch);
  } else {
    LoadHandsFrom(scratch);
    LoadKeysFrom(scratch);
  }
  Reached(false, true);
  Touch(kAll);
}

void MainForm::Exit() {
  if (!s_.ConfigSaved && AskYesNo("Would you like to save this configuration before exiting?", "Save?")) SaveAs();
  if (!s_.ConfigExported && AskYesNo("Would you like to export this configuration before exiting?", "Export?"))
    WriteToIni(s_.gCurrentINI);
}

}  // namespace vorna
