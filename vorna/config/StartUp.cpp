/*
 * Brings the window model from nothing to a loaded game configuration, and handles the choice of
 * game folder and the small settings file that remembers it. The folder comes from that file or
 * from the user, and the name found for user.ini in it decides whether hands and keys can be
 * loaded. StartUp and SelectGameFolder share StartingUp, which settles which of them does the
 * loading, so a folder picked early is not read before the lists and tables are ready.
 */
#include "AtomicFile.h"
#include "Cp1252.h"
#include "FixedText.h"
#include "GamePaths.h"
#include "QuotedRecords.h"
#include "SettingsPath.h"
#include "config/GameFiles.h"
#include "config/MainForm.h"
#include "keys/CommandTables.h"

namespace vorna {

void MainForm::StartUp() {
  s_.StartingUp = true;
  Touch(kAll);

  // VORNA.ini must carry exactly this name; without it the user picks the folder.
  bool mini = false;
  if (qen::FileExists(s_.gAppPath + kSettingsFile)) {
    ReadSettingsFile(&mini);
  } else {
    SelectGameFolder();
  }
  // Set only after SelectGameFolder may have run; with no settings file it ends up false.
  s_.mnuMiniInterface = mini;
  // Cleared before the user.ini check below, so a folder picked there is loaded by
  // SelectGameFolder itself.
  s_.StartingUp = false;

  s_.LanguageExt.clear();
  if (!s_.gQenPath.empty()) {
    const std::string system = SystemFile({});
    // The first extension with a matching file wins, so the order of kLanguageExts matters;
    // without a match LanguageExt stays empty.
    for (const char* ext : kLanguageExts) {
      if (!qen::FindEntryNoCase(system, std::string("velith") + ext).empty()) {
        s_.LanguageExt = ext;
        break;
      }
    }
  }

  for (int h = 1; h <= kHandCount; ++h) s_.NextFreeSlot[static_cast<std::size_t>(h)] = 1;
  s_.NextKeySlot = 1;
  catalogue_.SetPath(qen::ResolveNoCase(s_.gAppPath, {kCatalogueFile}));
  s_.gLastRecord = catalogue_.CountRecords();

  LoadArtifactList();

  // The key list, then the bind types, actions and hands.
  s_.lstKeyBindings.clear();
  for (const auto& entry : KeyTable())
    s_.lstKeyBindings.push_back(KeyRow{std::string(entry.RowKey), std::string(entry.DisplayText), {}});
  s_.Panel.cboBindType = ComboState{BindTypeEntries(), -1, {}};
  LoadActionList();
  s_.Panel.cboSelectHands = ComboState{HandEntries(), -1, {}};

  ResetKeyListTypes();
  ClearHandTable();
  ClearKeyTable();

  s_.gCurrentINI = FindUserIni();
  if (!s_.gCurrentINI.empty()) {
    LoadHands(s_.gCurrentINI);
    LoadKeys(s_.gCurrentINI);
  } else {
    Message("Invalid Qen Path!");
    SelectGameFolder();
  }

  s_.IgnoreEdits = true;  // until the first key is shown
  ArrangeWindow();
  // Set after the loading, so the window opens with nothing marked as unsaved or unexported.
  s_.ConfigSaved = true;
  s_.ConfigExported = true;
  s_.Exporting = false;
  Touch(kAll);
}

// A file that is unreadable, empty or malformed leaves the path empty and the mini interface off.
void MainForm::ReadSettingsFile(bool* miniInterface) {
  *miniInterface = false;
  s_.gQenPath.clear();
  std::string bytes;
  if (!qen::ReadWholeFile(s_.gAppPath + kSettingsFile, bytes)) return;
  const auto lines = qen::SplitLines(bytes);
  if (lines.empty()) return;
  const auto fields = qen::ParseQuotedLine(lines.front());
  if (!fields || fields->empty()) return;
  s_.gQenPath = qen::PathFromSettings(qen::Cp1252ToUtf8((*fields)[0].text));  // exactly as stored
  // Only the first character of the second field counts.
  if (fields->size() > 1 && !(*fields)[1].text.empty() && (*fields)[1].text[0] == '1') *miniInterface = true;
}

void MainForm::SaveSettings() {
  // Two quoted fields, the path and then "1" or "0", in the order ReadSettingsFile takes them.
  const std::string line = qen::QuotedLineWriter()
                               .Text(qen::Utf8ToCp1252Lossy(qen::PathForSettings(qen::TrimBlanks(s_.gQenPath))))
                               .Text(s_.mnuMiniInterface ? "1" : "0")
                               .Line();
  qen::FileError error;
  if (!qen::WriteFileAtomic(s_.gAppPath + kSettingsFile, line, &error))
    Message("The settings could not be saved.\n" + error.Describe(), kProgramTitle, qen::MsgIcon::Exclamation);
}

void MainForm::SelectGameFolder() {
  const char sep = qen::PathSeparator();
  const std::string systemSuffix = std::string(1, sep) + kSystemFolder;
  // Asks again until the folder holds a user.ini or one of the early returns applies.
  for (;;) {
    const std::string p = prompter_.PickFolder();
    if (qen::TrimBlanks(s_.gQenPath) == qen::TrimBlanks(p + sep)) return;  // already the GameFolder
    if (qen::TrimBlanks(p).empty()) return;                              // Cancel
    // Calling back() relies on the check above having ruled out an empty p.
    if (p.back() == sep) return;                                         // a drive's root
    std::string folder = p;
    // Choosing the game's System folder selects the game's own folder (this
    // spelling only).
    if (folder.size() >= systemSuffix.size() &&
        folder.compare(folder.size() - systemSuffix.size(), systemSuffix.size(), systemSuffix) == 0)
      folder.erase(folder.size() - systemSuffix.size());
    // With "\" as separator, picking "C:\Quendral\System" stores "C:\Quendral\".
    s_.gQenPath = qen::TrimBlanks(folder) + sep;
    s_.gCurrentINI = FindUserIni();
    Touch(kFlags);
    if (!s_.gCurrentINI.empty()) {
      SaveSettings();
      // During start-up StartUp loads the files later, once its tables are cleared.
      if (!s_.StartingUp) RereadGameConfiguration(s_.gCurrentINI);
      return;
    }
    Message("Invalid Qen Path!");
  }
}

void MainForm::RereadGameConfiguration(std::string_view fileName) {
  LoadHands(fileName);
  LoadKeys(fileName);
  ReshowSelectedKey();
}

}  // namespace vorna
