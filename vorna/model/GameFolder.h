#pragma once
// Where VORNA's files are: its own folder and the game's folder, with the
// game's localisation extension. Plain data; the form chooses the folders.
#include <string>
#include <string_view>
#include <utility>

namespace vorna {

// Where VORNA keeps its own files: the catalogue and pictures (app),
// VORNA.ini (settings) and backups/ (state). A copy that keeps them beside
// itself uses one folder for all three.
struct OwnFolders {
  OwnFolders() = default;
  OwnFolders(std::string oneFolder)  // NOLINT(google-explicit-constructor): one folder for all
      : app(oneFolder), settings(oneFolder), state(std::move(oneFolder)) {}
  OwnFolders(const char* oneFolder) : OwnFolders(std::string(oneFolder)) {}  // NOLINT(google-explicit-constructor)
  std::string app, settings, state;
};

struct GameFolder {
  std::string gAppPath;     // program folder, trailing separator
  std::string gSettingsPath;  // where VORNA.ini lives (empty: gAppPath), trailing separator
  std::string gStatePath;     // the folder that holds backups/ (empty: gAppPath), trailing separator
  std::string gQenPath;     // GameFolder, trailing separator (empty: none chosen)
  std::string LanguageExt;  // ".int", ".est", ".det", ".itt" or empty

  // Full path of a file in the game's System folder (names matched without
  // regard to case; a missing file keeps the given name); empty without a
  // GameFolder.
  std::string SystemFile(std::string_view name) const;
  // Name of user.ini as stored in the game's System folder, or empty.
  std::string FindUserIni() const;
  // Full path of Images/Other.bmp next to the program (it may be missing).
  std::string OtherImagePath() const;
  // The first localisation extension whose velith file the System folder
  // holds; empty when none (or no GameFolder).
  std::string FindLanguageExt() const;
  const std::string& SettingsFolder() const { return gSettingsPath.empty() ? gAppPath : gSettingsPath; }
  const std::string& StateFolder() const { return gStatePath.empty() ? gAppPath : gStatePath; }
};

}  // namespace vorna
