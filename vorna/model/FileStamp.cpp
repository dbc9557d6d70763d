#include "model/FileStamp.h"

#include "AtomicFile.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <string>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace vorna {

namespace {
#ifndef _WIN32
bool LeaseRefused(int fd) {
  // A read lease is refused while anyone has the file open for writing. It
  // is given back at once. A writer opening the file in that moment makes
  // the system signal the holder: with a signal that is ignored unless
  // handled, not the one that would end the program.
  if (::fcntl(fd, F_SETSIG, SIGURG) != 0) return false;
  if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
    ::fcntl(fd, F_SETLEASE, F_UNLCK);
    return false;
  }
  return errno == EAGAIN;
}

FileStamp StampOfStat(const struct stat& st) {
  FileStamp stamp;
  stamp.exists = true;
  stamp.device = static_cast<unsigned long long>(st.st_dev);
  stamp.inode = static_cast<unsigned long long>(st.st_ino);
  stamp.size = static_cast<long long>(st.st_size);
  stamp.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  stamp.ctimeNs = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
  return stamp;
}
#endif
}  // namespace

#ifdef _WIN32
namespace {
// The folder's entry for one name, as the system lists it: its identity,
// size and times, read without opening the file itself. The system refuses
// another program's rename over a file while anyone has it open (the game
// saving by renaming its new file over the old one), whatever the sharing.
struct IoStatus {
  union {
    LONG Status;
    PVOID Pointer;
  };
  ULONG_PTR Information;
};
struct CountedName {
  USHORT Length, MaximumLength;
  PWSTR Buffer;
};
using QueryDirectory = LONG(WINAPI*)(HANDLE, HANDLE, PVOID, PVOID, IoStatus*, PVOID, ULONG, int, BOOLEAN, CountedName*,
                                     BOOLEAN);
constexpr int kFileIdBothDirectoryInformation = 37;

QueryDirectory QueryDirectoryFunction() {
  static const QueryDirectory query = reinterpret_cast<QueryDirectory>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryDirectoryFile")));
  return query;
}

bool FolderEntry(const std::filesystem::path& p, FILE_ID_BOTH_DIR_INFO& entry) {
  const QueryDirectory query = QueryDirectoryFunction();
  std::wstring name = p.filename().wstring();
  if (query == nullptr || name.empty() || name.find_first_of(L"*?<>\"") != std::wstring::npos) return false;
  std::filesystem::path folder = p.parent_path();
  if (folder.empty()) folder = L".";
  const HANDLE dir = CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY | SYNCHRONIZE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (dir == INVALID_HANDLE_VALUE) return false;
  alignas(8) unsigned char buffer[sizeof(FILE_ID_BOTH_DIR_INFO) + 2 * MAX_PATH * sizeof(wchar_t)];
  CountedName mask{static_cast<USHORT>(name.size() * sizeof(wchar_t)), static_cast<USHORT>(name.size() * sizeof(wchar_t)),
                   name.data()};
  IoStatus io{};
  const LONG status =
      query(dir, nullptr, nullptr, nullptr, &io, buffer, sizeof buffer, kFileIdBothDirectoryInformation, TRUE, &mask, TRUE);
  CloseHandle(dir);
  if (status < 0) return false;
  std::memcpy(&entry, buffer, sizeof entry);
  return true;
}
}  // namespace
#endif

FileStamp StampOf(const std::string& path) {
  FileStamp stamp;
#ifdef _WIN32
  // The file index identifies the file (a rewrite through the atomic writer
  // is a new one); the change time moves with any change.
  const std::filesystem::path p(std::u8string(path.begin(), path.end()));
  FILE_ID_BOTH_DIR_INFO entry{};
  if (!FolderEntry(p, entry) || (entry.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return stamp;
  stamp.exists = true;
  stamp.inode = static_cast<unsigned long long>(entry.FileId.QuadPart);
  stamp.size = static_cast<long long>(entry.EndOfFile.QuadPart);
  // FILETIME counts 100 ns steps.
  stamp.mtimeNs = static_cast<long long>(entry.LastWriteTime.QuadPart) * 100;
  stamp.ctimeNs = static_cast<long long>(entry.ChangeTime.QuadPart) * 100;
#else
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return stamp;
  stamp = StampOfStat(st);
#endif
  return stamp;
}

bool SameVersion(const FileStamp& now, const FileStamp& then) {
#ifdef _WIN32
  return now.exists == then.exists && now.device == then.device && now.inode == then.inode && now.size == then.size &&
         now.mtimeNs == then.mtimeNs;
#else
  return now == then;
#endif
}

#ifdef _WIN32
HeldFile::HeldFile(const std::string&) {}
HeldFile::~HeldFile() = default;
FileStamp HeldFile::Stamp() const { return {}; }
bool HeldFile::BeingWritten() const { return false; }
bool HeldFile::ReadAll(std::string&) const { return false; }
#else
HeldFile::HeldFile(const std::string& path) { fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); }
HeldFile::~HeldFile() {
  if (fd_ >= 0) ::close(fd_);
}
FileStamp HeldFile::Stamp() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return StampOfStat(st);
}
bool HeldFile::BeingWritten() const { return fd_ >= 0 && LeaseRefused(fd_); }
bool HeldFile::ReadAll(std::string& bytes) const {
  bytes.clear();
  if (fd_ < 0) return false;
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd_, buffer, sizeof buffer, at);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    bytes.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
}
#endif

bool BeingWritten(const std::string& path) {
#ifdef _WIN32
  // Windows checks the sharing of a file both ways: an open that would fail
  // while a writer holds the file (one that denies writing) also makes the
  // writer's own open fail while it is held, and the game, opening its file
  // in that moment, would lose its write. Told without opening the file: any
  // program holding it open (a reader too) counts.
  return qen::HeldOpen(path);
#else
  const HeldFile file(path);
  return file.BeingWritten();
#endif
}

}  // namespace vorna
