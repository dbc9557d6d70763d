#include "AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <random>

#ifdef _WIN32
#include <io.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

#include "FsPath.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#endif

namespace qen {
namespace {

std::atomic<long long> gFailAfterBytes{-1};

std::string ErrnoText(int err) { return std::strerror(err); }

bool Fail(FileError* error, const std::string& path, int err) {
  if (error != nullptr) *error = FileError{path, ErrnoText(err)};
  return false;
}

// A name for the temporary file next to target that no other writer uses.
std::string TempNameFor(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937 rng{std::random_device{}()};
  char buf[64];
  std::snprintf(buf, sizeof buf, ".tmp%08x%04x", static_cast<unsigned>(rng()),
                counter.fetch_add(1) & 0xFFFFu);
  return target + buf;
}

// How many of the next size bytes may be written before the simulated full
// disk; size when no failure is armed.
std::size_t AllowedBytes(std::size_t size) {
  const long long limit = gFailAfterBytes.load();
  if (limit < 0 || static_cast<unsigned long long>(limit) >= size) return size;
  return static_cast<std::size_t>(limit);
}

}  // namespace

void SetAtomicWriteFailAfterBytes(long long n) { gFailAfterBytes.store(n < 0 ? -1 : n); }

#ifndef _WIN32

namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes, int& err) {
  const std::size_t allowed = AllowedBytes(bytes.size());
  std::size_t done = 0;
  while (done < allowed) {
    const ssize_t n = ::write(fd, bytes.data() + done, allowed - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (allowed < bytes.size()) {
    err = ENOSPC;
    return false;
  }
  return true;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view bytes, FileError* error,
                     const AtomicWriteOptions& options) {
  if (path.empty()) return Fail(error, path, ENOENT);
  // A symbolic link stays a link: the file it points at gets the new content.
  std::string target = path;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (real != nullptr) {
      target = real;
      std::free(real);
    }
  }
  bool existed = false;
  if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return Fail(error, path, EISDIR);
    if (!S_ISREG(st.st_mode)) return Fail(error, path, EINVAL);
    // The rename would replace a file the user may not write; refuse as a
    // direct write would.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return Fail(error, path, errno);
    existed = true;
  }

  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = TempNameFor(target);
    // 0666 lets the umask decide the permissions of a new file.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return Fail(error, path, errno);
  }
  if (fd < 0) return Fail(error, path, EEXIST);

  int err = 0;
  bool ok = true;
  if (existed) {
    if (::fchmod(fd, st.st_mode & 07777) != 0) {
      err = errno;
      ok = false;
    }
    // Keep the owner when allowed to (as root); otherwise the writer owns it.
    if (ok && (st.st_uid != ::geteuid() || st.st_gid != ::getegid())) {
      [[maybe_unused]] int ignored = ::fchown(fd, st.st_uid, st.st_gid);
    }
  } else if (options.newFileMode) {
    if (::fchmod(fd, *options.newFileMode & 07777) != 0) {
      err = errno;
      ok = false;
    }
  }
  if (ok) ok = WriteAll(fd, bytes, err);
  if (ok && ::fsync(fd) != 0) {
    err = errno;
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    err = errno;
    ok = false;
  }
  if (ok && options.beforeReplace && !options.beforeReplace()) {
    err = ECANCELED;
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    err = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return Fail(error, path, err);
  }
  // Make the rename itself durable.
  const int dfd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, FileError* error) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail(error, path, errno);
  struct stat st {};
  if (::fstat(fd, &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      ::close(fd);
      return Fail(error, path, EISDIR);
    }
    if (S_ISREG(st.st_mode) && st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
  }
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      bytes.clear();
      return Fail(error, path, err);
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

#else  // _WIN32

std::string WindowsErrorText(unsigned long code, const std::string& subject) {
  wchar_t* msg = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 code, 0, reinterpret_cast<wchar_t*>(&msg), 0, nullptr);
  std::wstring text = msg != nullptr ? msg : L"";
  if (msg != nullptr) LocalFree(msg);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.')) text.pop_back();
  if (text.empty()) return "error " + std::to_string(code);
  std::string out = detail::FromFsPath(std::filesystem::path(text));
  // A text with a place for what it is about ("Bad EXE format for %1") names
  // the subject, or "it" when there is none.
  const std::string name = subject.empty() ? std::string("it") : subject;
  for (std::size_t at = out.find('%'); at != std::string::npos && at + 1 < out.size(); at = out.find('%', at)) {
    if (out[at + 1] >= '1' && out[at + 1] <= '9') {
      out.replace(at, 2, name);
      at += name.size();
    } else {
      ++at;
    }
  }
  return out;
}

namespace {

bool FailWin(FileError* error, const std::string& path, DWORD code) {
  if (error != nullptr) *error = FileError{path, WindowsErrorText(code)};
  return false;
}

// How long another program's hold on a file is waited out before a read or
// a replacement gives up: the game's own opens of its file last far less.
constexpr ULONGLONG kMomentMs = 1000;
// How long a look waits for the holder of the file it gave a second name to.
constexpr ULONGLONG kLookMs = 150;

// Another program holds the file without sharing what was asked for.
bool SharingRefused(DWORD code) { return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION; }

// The C runtime's reasons for the failed opens a user can meet ("No such
// file or directory", "Permission denied"); a file held by another program
// says so.
bool FailOpen(FileError* error, const std::string& path, DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
      return Fail(error, path, ENOENT);
    case ERROR_ACCESS_DENIED:
      return Fail(error, path, EACCES);
    default:
      FailWin(error, path, code);
      if (error != nullptr) error->inUse = SharingRefused(code);
      return false;
  }
}

// Pauses between tries: short at first, then a steady pace.
void PauseBeforeTry(DWORD& pause) {
  Sleep(pause);
  pause = std::min<DWORD>(pause * 2, 20);
}

// The attributes a file can be given; the target's ones (hidden, system,
// archive, ...) go to its replacement.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED |
                                  FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY;

// Renames the file open through h over to (replacing it), through h
// itself: the system's own move opens the file a replacement would take
// away, for writing, to see whether it may, which another program's
// exclusive open or rename over it would meet.
bool RenameThrough(HANDLE h, const std::wstring& to) {
  const std::size_t nameBytes = to.size() * sizeof(wchar_t);
  std::string buffer(sizeof(FILE_RENAME_INFO) + nameBytes, '\0');
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->ReplaceIfExists = TRUE;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(nameBytes);
  std::memcpy(info->FileName, to.c_str(), nameBytes);
  return SetFileInformationByHandle(h, FileRenameInfo, info, static_cast<DWORD>(buffer.size())) != 0;
}

// Renames the new file over the target, in one step. The handle a rename
// goes through stays on the renamed file until it is closed, and while that
// handle may delete the file, Windows refuses another program's open of it
// that does not share deleting (the C runtime's fopen does not): a program
// opening the target in that moment to write it would lose its write. So the
// rename is first asked through a handle that may not delete. Windows wants
// delete access for a rename and refuses it (MoveFileExW then does it, its
// handle held for that one call only); Wine does it.
bool RenameOver(const std::wstring& from, const std::wstring& to) {
  const HANDLE h = CreateFileW(from.c_str(), FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    const bool renamed = RenameThrough(h, to);
    CloseHandle(h);
    if (renamed) return true;
  }
  return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// Takes the name kept away from the file it names without opening that file:
// an empty file of ours is renamed over it, then deleted, all through the
// one handle of ours. Windows refuses to open a file for writing, to a
// program that does not let it be deleted meanwhile (as the C runtime's
// fopen does not), while anyone holds it open to delete or rename it; kept
// may still name the file another program writes, so it is never opened.
// False when the system refuses (the file is open): the name stays.
bool DropSecondName(const std::wstring& kept, const std::string& nextTo) {
  if (GetFileAttributesW(kept.c_str()) == INVALID_FILE_ATTRIBUTES) return true;
  HANDLE h = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
    const std::wstring scratch = detail::ToFsPath(TempNameFor(nextTo)).wstring();
    h = CreateFileW(scratch.c_str(), DELETE | SYNCHRONIZE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return false;
  }
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool renamed = RenameThrough(h, kept);
  // Ours either way, under its own name or under kept: it goes.
  FILE_DISPOSITION_INFO gone{TRUE};
  SetFileInformationByHandle(h, FileDispositionInfo, &gone, sizeof gone);
  CloseHandle(h);
  return renamed;
}

// The second names that could not be taken away yet, with the path each
// scratch file goes next to.
std::mutex gLeftMutex;
std::vector<std::pair<std::wstring, std::string>> gLeft;

// DropSecondName, trying again for up to waitMs while the file is held;
// a name that stays is remembered for DropSecondNamesLeft.
bool DropSecondNameWaiting(const std::wstring& kept, const std::string& nextTo, ULONGLONG waitMs) {
  const ULONGLONG until = GetTickCount64() + waitMs;
  bool gone = false;
  for (DWORD pause = 2;; PauseBeforeTry(pause)) {
    gone = DropSecondName(kept, nextTo);
    if (gone || GetTickCount64() >= until) break;
  }
  const std::lock_guard lock(gLeftMutex);
  const auto it = std::find_if(gLeft.begin(), gLeft.end(), [&](const auto& left) { return left.first == kept; });
  if (gone && it != gLeft.end()) gLeft.erase(it);
  if (!gone && it == gLeft.end()) gLeft.emplace_back(kept, nextTo);
  return gone;
}

}  // namespace

bool RemoveSecondName(const std::string& name, int waitMs) {
  return DropSecondNameWaiting(detail::ToFsPath(name).wstring(), name, waitMs < 0 ? 0 : static_cast<ULONGLONG>(waitMs));
}

bool DropSecondNamesLeft(int waitMs) {
  std::vector<std::pair<std::wstring, std::string>> left;
  {
    const std::lock_guard lock(gLeftMutex);
    left = gLeft;
  }
  const ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(waitMs < 0 ? 0 : waitMs);
  bool all = true;
  for (const auto& [name, nextTo] : left) {
    const ULONGLONG now = GetTickCount64();
    all = DropSecondNameWaiting(name, nextTo, now < until ? until - now : 0) && all;
  }
  return all;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, FileError* error,
                     const AtomicWriteOptions& options) {
  // Windows has no permission bits: newFileMode does not apply, a new file
  // takes its folder's access rules.
  if (path.empty()) return FailWin(error, path, ERROR_PATH_NOT_FOUND);
  const std::wstring target = detail::ToFsPath(path).wstring();
  const DWORD old = GetFileAttributesW(target.c_str());
  const bool existed = old != INVALID_FILE_ATTRIBUTES;
  if (existed && (old & FILE_ATTRIBUTE_DIRECTORY)) return Fail(error, path, EISDIR);
  // A read-only file is refused as Windows refuses to open it for writing
  // (and so its profile functions): a rename would replace it quietly.
  if (existed && (old & FILE_ATTRIBUTE_READONLY)) return FailWin(error, path, ERROR_ACCESS_DENIED);
  const DWORD attributes = existed ? (old & kKeptAttributes) : 0;

  std::wstring temp;
  HANDLE h = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
    temp = detail::ToFsPath(TempNameFor(path)).wstring();
    h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return FailWin(error, path, GetLastError());
  }
  if (h == INVALID_HANDLE_VALUE) return FailWin(error, path, ERROR_FILE_EXISTS);
  const std::size_t allowed = AllowedBytes(bytes.size());
  bool ok = true;
  DWORD code = 0;
  std::size_t done = 0;
  while (ok && done < allowed) {
    DWORD n = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(allowed - done, 1u << 20));
    if (!WriteFile(h, bytes.data() + done, chunk, &n, nullptr)) ok = false, code = GetLastError();
    done += n;
  }
  if (ok && allowed < bytes.size()) ok = false, code = ERROR_DISK_FULL;
  if (ok && !FlushFileBuffers(h)) ok = false, code = GetLastError();
  CloseHandle(h);
  // One step: the target is either the old file or the new one (which keeps
  // the old one's creation time, by the file system's own tunnelling). The
  // system refuses to replace a file another program has open (a writer in
  // the middle of its write, a reader): such a hold of a moment is waited
  // out, the caller's check asked again before each try.
  const std::wstring kept = options.keepReplacedAs.empty() ? std::wstring() : detail::ToFsPath(options.keepReplacedAs).wstring();
  bool linked = false;  // kept is a second name of the target's file, made by this write
  const ULONGLONG until = GetTickCount64() + kMomentMs;
  for (DWORD pause = 2; ok; PauseBeforeTry(pause)) {
    if (options.beforeReplace && !options.beforeReplace()) {
      ok = false, code = ERROR_CANCELLED;
      break;
    }
    bool replaced = false;
    if (existed && !kept.empty()) {
      // The file to be replaced gets a second name first (a hard link, which
      // opens it for no access that another program's open could meet), then
      // the new file is renamed over the target: the old file, with whatever
      // was written into it up to that moment, stays under the second name.
      bool stays = false;  // a name left by an earlier write, still held open
      if (!linked) {
        stays = !DropSecondName(kept, path);
        linked = !stays && CreateHardLinkW(kept.c_str(), target.c_str(), nullptr) != 0;
      }
      if (stays) {
        code = ERROR_SHARING_VIOLATION;
      } else if (linked) {
        replaced = RenameOver(temp, target);
        if (!replaced) code = GetLastError();
      } else if (ReplaceFileW(target.c_str(), temp.c_str(), kept.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                              nullptr)) {
        // A volume without hard links: the file is moved aside under the
        // second name, and the new one takes its place.
        replaced = true;
      } else {
        code = GetLastError();
        // The file was moved aside but its replacement could not take its
        // place: it goes back, so that the name never stays empty.
        if (code == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
          MoveFileExW(kept.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
          ok = false;
          break;
        }
      }
    } else {
      replaced = RenameOver(temp, target);
      if (!replaced) code = GetLastError();
    }
    if (replaced) break;
    if ((code != ERROR_ACCESS_DENIED && !SharingRefused(code)) || GetTickCount64() >= until) {
      ok = false;
      break;
    }
  }
  // After a failed write, the second name still names the target's file:
  // it goes as soon as the holder lets go.
  if (!ok && linked) DropSecondNameWaiting(kept, path, kLookMs);
  if (!ok) {
    DeleteFileW(temp.c_str());
    FailWin(error, path, code);
    // A replacement refused for a whole moment: a file that may not be
    // written was refused before anything (read-only), and the folder took
    // the new file, so the system refuses it because another program holds
    // it open. (Told without a look that could leave a name or meet that
    // program's next open.)
    if (error != nullptr && existed && (SharingRefused(code) || code == ERROR_ACCESS_DENIED)) error->inUse = true;
    return false;
  }
  return true;
}

bool HeldOpen(const std::string& path) {
  // The file gets a second name, and a file of ours is renamed over that
  // name: the system refuses to replace a file that is open. Neither step
  // opens the file for anything another program's open could meet.
  const std::wstring target = detail::ToFsPath(path).wstring();
  const std::wstring probe = detail::ToFsPath(path + ".open").wstring();
  if (!DropSecondNameWaiting(probe, path, kLookMs)) return true;  // left by an earlier look, and still open
  if (!CreateHardLinkW(probe.c_str(), target.c_str(), nullptr)) return false;  // cannot be told
  if (DropSecondName(probe, path)) return false;
  // Open: the name goes as soon as the holder lets go.
  DropSecondNameWaiting(probe, path, kLookMs);
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, FileError* error) {
  bytes.clear();
  const std::filesystem::path p = detail::ToFsPath(path);
  const DWORD attrs = GetFileAttributesW(p.c_str());
  // The C runtime says "Permission denied" for a folder; say what it is.
  if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY)) return Fail(error, path, EISDIR);
  // Sharing everything: the game may write, rename or delete its file while
  // it is read (a rename over it, by a program asking for that, too).
  const ULONGLONG until = GetTickCount64() + kMomentMs;
  HANDLE h = INVALID_HANDLE_VALUE;
  for (DWORD pause = 2;; PauseBeforeTry(pause)) {
    h = CreateFileW(p.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h != INVALID_HANDLE_VALUE) break;
    const DWORD code = GetLastError();
    if (!SharingRefused(code) || GetTickCount64() >= until) return FailOpen(error, path, code);
  }
  char buf[65536];
  DWORD code = 0;
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(h, buf, sizeof buf, &n, nullptr)) {
      code = GetLastError();
      break;
    }
    if (n == 0) break;
    bytes.append(buf, n);
  }
  CloseHandle(h);
  if (code != 0) {
    bytes.clear();
    if (SharingRefused(code)) return FailOpen(error, path, code);  // a locked range
    return Fail(error, path, EIO);
  }
  return true;
}

#endif

}  // namespace qen
