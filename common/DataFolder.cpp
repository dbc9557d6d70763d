#include "DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "Environment.h"
#include "FsPath.h"
#include "GamePaths.h"
#include "MoveWithoutReplacing.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace qen {
namespace {

bool IsAbsolute(const std::string& path) { return !path.empty() && detail::ToFsPath(path).is_absolute(); }

std::string Normal(const fs::path& p) { return WithTrailingSeparator(detail::FromFsPath(p.lexically_normal())); }

// The regular files below folder, as paths relative to it.
std::vector<fs::path> FilesBelow(const fs::path& folder, std::error_code& ec) {
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::error_code sec;
    if (it->is_regular_file(sec)) files.push_back(it->path().lexically_relative(folder));
  }
  return files;
}

bool CopyOneFile(const fs::path& source, const std::string& target, FileError* error) {
  std::string bytes;
  if (!ReadWholeFile(detail::FromFsPath(source), bytes, error)) return false;
  std::error_code ec;
  fs::create_directories(detail::ToFsPath(target).parent_path(), ec);
  if (ec) {
    if (error) *error = FileError{detail::FromFsPath(detail::ToFsPath(target).parent_path()), ec.message()};
    return false;
  }
  return WriteFileAtomic(target, bytes, error);
}

}  // namespace

UserFolders UserFolders::FromProcess() {
  UserFolders f;
  f.home = Env("HOME");
  f.xdgDataHome = Env("XDG_DATA_HOME");
  f.xdgConfigHome = Env("XDG_CONFIG_HOME");
  f.xdgStateHome = Env("XDG_STATE_HOME");
#ifdef _WIN32
  f.appData = Env("APPDATA");
  if (f.home.empty()) f.home = Env("USERPROFILE");
#else
  if (f.home.empty()) {
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) f.home = pw->pw_dir;
  }
#endif
  return f;
}

std::string PerUserDataFolder(const std::string& program, const UserFolders& folders) {
#ifdef _WIN32
  if (IsAbsolute(folders.appData)) return Normal(detail::ToFsPath(folders.appData) / program);
  return {};
#endif
  // A relative XDG_DATA_HOME is invalid and ignored, as the base directory
  // rules say.
  if (IsAbsolute(folders.xdgDataHome)) return Normal(detail::ToFsPath(folders.xdgDataHome) / program);
  if (IsAbsolute(folders.home)) return Normal(detail::ToFsPath(folders.home) / ".local" / "share" / program);
  return {};
}

namespace {

// <$variable>/<program>/ when the variable is an absolute path (a relative
// one is invalid and ignored, as the base directory rules say), else
// <home>/<fallback>/<program>/.
std::string XdgFolder(const std::string& program, const std::string& variable, const UserFolders& folders,
                      const fs::path& fallback) {
#ifdef _WIN32
  (void)program, (void)variable, (void)folders, (void)fallback;
  return {};
#else
  if (IsAbsolute(variable)) return Normal(detail::ToFsPath(variable) / program);
  if (IsAbsolute(folders.home)) return Normal(detail::ToFsPath(folders.home) / fallback / program);
  return {};
#endif
}

}  // namespace

std::string PerUserConfigFolder(const std::string& program, const UserFolders& folders) {
  return XdgFolder(program, folders.xdgConfigHome, folders, ".config");
}

std::string PerUserStateFolder(const std::string& program, const UserFolders& folders) {
  return XdgFolder(program, folders.xdgStateHome, folders, fs::path(".local") / "state");
}

bool FolderIsWritable(const std::string& folder) {
  if (!DirectoryExists(folder)) return false;
#ifdef _WIN32
  // Rights are the folder's access list (and what the user's token holds):
  // asking by making a file is the one answer that counts.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const fs::path probe = detail::ToFsPath(WithTrailingSeparator(folder)) /
                           (".write-probe-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt));
    const HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      CloseHandle(h);
      return true;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) return false;
  }
  return false;
#else
  return access(folder.c_str(), W_OK | X_OK) == 0;
#endif
}

namespace {

// The settings file and the backups live with the rest.
DataFolderChoice& OneFolder(DataFolderChoice& choice) {
  choice.settingsFolder = choice.stateFolder = choice.folder;
  return choice;
}

}  // namespace

DataFolderChoice ChooseDataFolder(const DataFolderInputs& in) {
  DataFolderChoice choice;
  choice.folder = WithTrailingSeparator(in.programFolder);
#ifndef _WIN32
  // An install is recognised by its layout, not by permissions: root can
  // write below /usr, and a staged install (DESTDIR) is writable too, yet
  // neither may have a user's files written into it.
  if (!in.installedFilesFromProgram.empty()) {
    const fs::path installed = detail::ToFsPath(choice.folder) / detail::ToFsPath(in.installedFilesFromProgram);
    if (DirectoryExists(detail::FromFsPath(installed))) {
      choice.kind = DataFolderKind::PerUser;
      choice.installed = true;
      choice.seedFrom = Normal(installed);
    }
  }
  if (!choice.installed) {
    const bool writable = in.canWrite ? in.canWrite(choice.folder) : FolderIsWritable(choice.folder);
    if (writable) return OneFolder(choice);
    choice.kind = DataFolderKind::PerUser;
    choice.seedFrom = choice.folder;
  }
  choice.folder = PerUserDataFolder(in.program, in.user);
  if (!choice.installed) return OneFolder(choice);  // a copy of its own keeps its files together
  choice.settingsFolder = PerUserConfigFolder(in.program, in.user);
  choice.stateFolder = PerUserStateFolder(in.program, in.user);
#else
  // A copy Windows lets the user write into (unpacked anywhere) keeps its
  // files beside it; an install under Program Files keeps them in the
  // user's application data, seeded from the program's folder.
  const bool writable = in.canWrite ? in.canWrite(choice.folder) : FolderIsWritable(choice.folder);
  if (writable) return OneFolder(choice);
  choice.kind = DataFolderKind::PerUser;
  choice.seedFrom = choice.folder;
  choice.folder = PerUserDataFolder(in.program, in.user);
  OneFolder(choice);
#endif
  return choice;
}

std::vector<FileError> MoveFromOlderPlaces(DataFolderChoice& choice, const std::vector<std::string>& settingsNames,
                                           const std::vector<std::string>& stateNames) {
  std::vector<FileError> failures;
  if (choice.folder.empty()) return failures;
  const auto moveAll = [&](const std::vector<std::string>& names, std::string& newFolder) {
    if (newFolder.empty() || newFolder == choice.folder) return;
    bool keepOld = false;
    for (const std::string& name : names) {
      FileError error;
      const MoveOutcome outcome = MoveWithoutReplacing(choice.folder + name, newFolder + name, &error);
      if (outcome == MoveOutcome::Failed) {
        failures.push_back(FileError{choice.folder + name,
                                     "not moved to " + newFolder + name + " (" + error.Describe() + ")"});
        keepOld = true;
      } else if (outcome == MoveOutcome::Moved && !error.reason.empty()) {
        failures.push_back(error);  // moved, but the old copy could not be removed
      }
    }
    if (keepOld) newFolder = choice.folder;
  };
  moveAll(settingsNames, choice.settingsFolder);
  moveAll(stateNames, choice.stateFolder);
  // The settings are written while the program runs, into a folder that is
  // there.
  if (!choice.settingsFolder.empty()) {
    std::error_code ec;
    fs::create_directories(detail::ToFsPath(choice.settingsFolder), ec);
    if (ec && !DirectoryExists(choice.settingsFolder) && choice.settingsFolder != choice.folder) {
      failures.push_back(FileError{choice.settingsFolder, ec.message()});
      choice.settingsFolder = choice.folder;
    }
  }
  return failures;
}

bool SeedDataFolder(const std::string& from, const std::string& to, const std::vector<std::string>& names,
                    std::vector<std::string>* copied, FileError* error) {
  std::error_code ec;
  fs::create_directories(detail::ToFsPath(to), ec);
  if (ec || !DirectoryExists(to)) {
    if (error) *error = FileError{to, ec ? ec.message() : std::string("it is not a folder")};
    return false;
  }
  for (const std::string& name : names) {
    const fs::path source = detail::ToFsPath(WithTrailingSeparator(from)) / detail::ToFsPath(name);
    if (fs::is_regular_file(source, ec)) {
      if (!FindEntryNoCase(to, name).empty()) continue;  // the user's own copy
      if (!CopyOneFile(source, ResolveNoCase(to, {name}), error)) return false;
      if (copied) copied->push_back(name);
      continue;
    }
    if (!fs::is_directory(source, ec)) continue;  // nothing shipped under that name
    ec.clear();
    const std::vector<fs::path> files = FilesBelow(source, ec);
    if (ec) {
      if (error) *error = FileError{detail::FromFsPath(source), ec.message()};
      return false;
    }
    for (const fs::path& rel : files) {
      std::vector<std::string> parts{name};
      for (const fs::path& part : rel) parts.push_back(detail::FromFsPath(part));
      const std::string target = ResolveNoCase(to, parts);
      if (FileExists(target)) continue;
      if (!CopyOneFile(source / rel, target, error)) return false;
      if (copied) copied->push_back(name + "/" + rel.generic_string());
    }
  }
  return true;
}

}  // namespace qen
