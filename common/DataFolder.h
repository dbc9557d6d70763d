#pragma once
// Where a program keeps its own files (settings, catalogue, pictures,
// backups). A copy that can write its own folder (the build tree, an unpacked
// copy, any copy on Windows) keeps them there, as it always has. An installed
// copy (the program in <prefix>/bin, its shipped files in <prefix>/share/...)
// and a copy in a folder the user cannot write keep them in a per-user data
// folder instead, seeded from the shipped files on first start. An installed
// copy on Linux keeps its settings file in the user's configuration folder
// and its backups in the user's state folder, as the base directory rules
// say; older versions kept both in the data folder, and they are moved once.
#include <functional>
#include <string>
#include <vector>

#include "AtomicFile.h"

namespace qen {

// The standard per-user folders a program may use (the platform's own
// variables, nothing else).
struct UserFolders {
  std::string home;         // $HOME, else the account's home folder
  std::string xdgDataHome;  // $XDG_DATA_HOME as set (may be empty or relative)
  std::string xdgConfigHome;  // $XDG_CONFIG_HOME as set
  std::string xdgStateHome;   // $XDG_STATE_HOME as set
  std::string appData;      // Windows: %APPDATA%, the user's roaming application data
  static UserFolders FromProcess();
};

// Windows: %APPDATA%\<program>\ when APPDATA is an absolute path. Elsewhere
// $XDG_DATA_HOME/<program>/ when XDG_DATA_HOME is an absolute path, else
// <home>/.local/share/<program>/. Empty when none is known. Trailing
// separator.
std::string PerUserDataFolder(const std::string& program, const UserFolders& folders);

// $XDG_CONFIG_HOME/<program>/ when XDG_CONFIG_HOME is absolute, else
// <home>/.config/<program>/; empty when none is known (and on Windows).
std::string PerUserConfigFolder(const std::string& program, const UserFolders& folders);
// $XDG_STATE_HOME/<program>/ when XDG_STATE_HOME is absolute, else
// <home>/.local/state/<program>/; empty when none is known (and on Windows).
std::string PerUserStateFolder(const std::string& program, const UserFolders& folders);

// True when the current user may create files in folder (a read-only mount
// counts as not writable; on Windows a file is made there and removed, as
// the folder's rights decide: Program Files refuses a user).
bool FolderIsWritable(const std::string& folder);

struct DataFolderInputs {
  std::string program;        // short name of the per-user folder: "vorna", "tarnhold"
  std::string programFolder;  // folder of the running program
  // Path from the program's folder to the folder an install puts the
  // program's shipped files in ("../share/qen-utilities/vorna"); empty: none.
  std::string installedFilesFromProgram;
  UserFolders user;
  // Whether a folder can be written; FolderIsWritable when not set.
  std::function<bool(const std::string&)> canWrite;
};

enum class DataFolderKind { ProgramFolder, PerUser };

struct DataFolderChoice {
  DataFolderKind kind = DataFolderKind::ProgramFolder;
  std::string folder;    // where the program's own files live, trailing separator
  // PerUser only: where the shipped files come from (the installed files, or
  // the program's own folder when it cannot be written), trailing separator.
  std::string seedFrom;
  bool installed = false;  // the program runs from an install
  // Where the settings file lives, and the folder that holds backups/; both
  // are `folder` except for an install on Linux. Trailing separator.
  std::string settingsFolder;
  std::string stateFolder;
};

DataFolderChoice ChooseDataFolder(const DataFolderInputs& inputs);

// An installed copy's settings files (settingsNames, into settingsFolder)
// and state folders (stateNames, into stateFolder), moved once from the data
// folder where an older version kept them (MoveWithoutReplacing: what the
// new place holds already wins, the old one is left alone). The settings
// folder is made when missing (also when it is the data folder). What could not be moved stays where it was
// and is used there: the choice's settingsFolder or stateFolder is set back
// to the data folder. Returns what went wrong, one entry per failure.
std::vector<FileError> MoveFromOlderPlaces(DataFolderChoice& choice, const std::vector<std::string>& settingsNames,
                                           const std::vector<std::string>& stateNames);

// Copies each of names (a file, or a folder whose files are copied one by
// one) from `from` into `to`, creating `to` as needed, but only where `to`
// lacks that name (compared without regard to case): a file the user already
// has is never replaced, whatever the shipped copy holds. Each file is written
// atomically. Fills *copied with the names copied (relative, '/' separated).
// False with the reason on the first failure.
bool SeedDataFolder(const std::string& from, const std::string& to, const std::vector<std::string>& names,
                    std::vector<std::string>* copied = nullptr, FileError* error = nullptr);

}  // namespace qen
