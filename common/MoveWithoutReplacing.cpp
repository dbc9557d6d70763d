#include "MoveWithoutReplacing.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "FsPath.h"
#include "GamePaths.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace qen {
namespace {

enum class RenameResult { Done, Exists, OtherFileSystem, Failed };

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// Renames from to to unless to exists; the check and the rename are one
// step where the system offers it.
RenameResult RenameNoReplace(const fs::path& from, const fs::path& to, std::string* reason) {
#ifdef _WIN32
  // Without MOVEFILE_REPLACE_EXISTING an existing target refuses the move.
  if (MoveFileExW(from.c_str(), to.c_str(), 0)) return RenameResult::Done;
  const DWORD code = GetLastError();
  if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS) return RenameResult::Exists;
  if (code == ERROR_NOT_SAME_DEVICE) return RenameResult::OtherFileSystem;
  *reason = WindowsErrorText(code);
  return RenameResult::Failed;
#else
  int rc = renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
    // A file system without the one-step form: a file gets its second name
    // by a link, which never replaces; a folder is checked just before.
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(from, ec))) {
      if (Exists(to)) return RenameResult::Exists;
      rc = rename(from.c_str(), to.c_str());
    } else {
      rc = link(from.c_str(), to.c_str());
      if (rc == 0 && unlink(from.c_str()) != 0) {
        const int unlinkError = errno;
        unlink(to.c_str());
        errno = unlinkError;
        rc = -1;
      }
    }
  }
  if (rc == 0) return RenameResult::Done;
  if (errno == EEXIST || errno == ENOTEMPTY) return RenameResult::Exists;
  if (errno == EXDEV) return RenameResult::OtherFileSystem;
  *reason = std::strerror(errno);
  return RenameResult::Failed;
#endif
}

// A free name next to `to` for the copy while it is made.
fs::path ScratchBeside(const fs::path& to) {
  for (int n = 0;; ++n) {
    fs::path candidate = to;
    candidate += ".moving" + (n == 0 ? std::string() : "-" + std::to_string(n));
    if (!Exists(candidate)) return candidate;
  }
}

// Copies the file or folder from into copy (which does not exist): every
// file written and synced as the atomic writer does, keeping its permissions.
bool CopyWhole(const fs::path& from, const fs::path& copy, FileError* error) {
  std::error_code ec;
  const auto copyFile = [&](const fs::path& source, const fs::path& target) {
    std::string bytes;
    if (!ReadWholeFile(detail::FromFsPath(source), bytes, error)) return false;
    AtomicWriteOptions options;
    options.newFileMode = static_cast<unsigned>(fs::status(source, ec).permissions() & fs::perms::mask);
    return WriteFileAtomic(detail::FromFsPath(target), bytes, error, options);
  };
  if (!fs::is_directory(from, ec)) return copyFile(from, copy);
  const auto folderError = [&](const fs::path& p) {
    if (error) *error = FileError{detail::FromFsPath(p), ec.message()};
    return false;
  };
  if (!fs::create_directory(copy, ec)) return folderError(copy);
  for (auto it = fs::recursive_directory_iterator(from, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (ec) return folderError(from);
    const fs::path target = copy / it->path().lexically_relative(from);
    if (it->is_directory(ec)) {
      if (!fs::create_directory(target, ec)) return folderError(target);
    } else if (it->is_regular_file(ec)) {
      if (!copyFile(it->path(), target)) return false;
    }
  }
  if (ec) return folderError(from);
  return true;
}

}  // namespace

MoveOutcome MoveWithoutReplacing(const std::string& fromText, const std::string& toText, FileError* error) {
  const fs::path from = detail::ToFsPath(fromText);
  const fs::path to = detail::ToFsPath(toText);
  if (!Exists(from)) return MoveOutcome::NothingToMove;
  if (Exists(to)) return MoveOutcome::NewPlaceWins;
  std::error_code ec;
  fs::create_directories(to.parent_path(), ec);
  if (ec) {
    if (error) *error = FileError{detail::FromFsPath(to.parent_path()), ec.message()};
    return MoveOutcome::Failed;
  }
  std::string reason;
  switch (RenameNoReplace(from, to, &reason)) {
    case RenameResult::Done:
      return MoveOutcome::Moved;
    case RenameResult::Exists:
      return MoveOutcome::NewPlaceWins;
    case RenameResult::Failed:
      if (error) *error = FileError{toText, reason};
      return MoveOutcome::Failed;
    case RenameResult::OtherFileSystem:
      break;
  }
  // Another file system: the copy is made whole under a scratch name, then
  // takes the new name (one the system renames within the file system), and
  // only then does the old one go.
  const fs::path scratch = ScratchBeside(to);
  if (!CopyWhole(from, scratch, error)) {
    fs::remove_all(scratch, ec);
    return MoveOutcome::Failed;
  }
  switch (RenameNoReplace(scratch, to, &reason)) {
    case RenameResult::Done:
      break;
    case RenameResult::Exists:
      fs::remove_all(scratch, ec);
      return MoveOutcome::NewPlaceWins;
    default:
      fs::remove_all(scratch, ec);
      if (error) *error = FileError{toText, reason};
      return MoveOutcome::Failed;
  }
  fs::remove_all(from, ec);
  if (ec) {
    // The new place holds it all; the old one could not be cleared away.
    if (error) *error = FileError{fromText, ec.message()};
  }
  return MoveOutcome::Moved;
}

}  // namespace qen
