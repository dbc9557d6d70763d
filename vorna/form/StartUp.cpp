// Start-up, the game folder and VORNA.ini.
#include "FixedText.h"
#include "GamePaths.h"
#include "form/MainForm.h"
#include "model/GameFiles.h"

namespace vorna {

void MainForm::StartUp() {
  s_.StartingUp = true;
  Touch(kAll);

  // VORNA.ini must carry exactly this name; without it the user picks the folder.
  bool mini = false;
  if (qen::FileExists(s_.Game.SettingsFolder() + kSettingsFile)) {
    const Settings settings = ReadSettingsFile(s_.Game.SettingsFolder());
    s_.Game.gQenPath = settings.gQenPath;
    mini = settings.miniInterface;
  } else {
    SelectGameFolder();
  }
  s_.mnuMiniInterface = mini;
  s_.StartingUp = false;

  s_.Game.LanguageExt = s_.Game.FindLanguageExt();

  hands_.ResetNextFreeSlots();
  catalogue_.Open(s_.Game.gAppPath);

  LoadArtifactList();

  // The key list, then the bind types, actions and hands.
  keys_.BuildKeyList();

  keys_.ResetKeyListTypes();
  hands_.ClearHandTable();
  keys_.ClearKeyTable();

  s_.gCurrentINI = s_.Game.FindUserIni();
  if (!s_.gCurrentINI.empty()) {
    GameConfig::RemoveStrayNames(s_.Game.SystemFile(s_.gCurrentINI));
    LoadGameConfiguration(s_.gCurrentINI);
  } else {
    config_.SawNoFile(GameConfig::TargetPath(s_.Game, ""));
    Message("Invalid Qen Path!");
    SelectGameFolder();
  }

  keys_.IgnoreEditsUntilKeyShown();
  ArrangeWindow();
  s_.ConfigSaved = true;
  s_.ConfigExported = true;
  s_.Exporting = false;
  ForgetSteps();  // nothing before the first read can be taken back
  Touch(kAll);
}

void MainForm::SaveSettings() { config_.SaveSettings(s_.Game, s_.mnuMiniInterface); }

void MainForm::SelectGameFolder() {
  // Another game's steps cannot be taken back into this one.
  struct ForgetOnChange {
    MainForm& form;
    const std::string before;
    ~ForgetOnChange() {
      if (form.s_.Game.gQenPath != before) form.ForgetSteps();
    }
  } forget{*this, s_.Game.gQenPath};
  const char sep = qen::PathSeparator();
  const std::string systemSuffix = std::string(1, sep) + kSystemFolder;
  for (;;) {
    const std::string p = prompter_.PickFolder();
    if (qen::TrimBlanks(s_.Game.gQenPath) == qen::TrimBlanks(p + sep)) return;  // already the GameFolder
    if (qen::TrimBlanks(p).empty()) return;                                     // Cancel
    if (p.back() == sep) return;                                                // a drive's root
    std::string folder = p;
    // Choosing the game's System folder selects the game's own folder (this
    // spelling only).
    if (folder.size() >= systemSuffix.size() &&
        folder.compare(folder.size() - systemSuffix.size(), systemSuffix.size(), systemSuffix) == 0)
      folder.erase(folder.size() - systemSuffix.size());
    s_.Game.gQenPath = qen::TrimBlanks(folder) + sep;
    s_.gCurrentINI = s_.Game.FindUserIni();
    Touch(kFlags);
    if (!s_.gCurrentINI.empty()) {
      SaveSettings();
      if (!s_.StartingUp) RereadGameConfiguration(s_.gCurrentINI);
      return;
    }
    config_.SawNoFile(GameConfig::TargetPath(s_.Game, ""));
    Message("Invalid Qen Path!");
  }
}

}  // namespace vorna
