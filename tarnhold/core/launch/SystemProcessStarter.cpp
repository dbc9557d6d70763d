#include "SystemProcessStarter.h"

#include "GamePaths.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <tlhelp32.h>

#include "FsPath.h"
#include "WindowsProcess.h"
#else
#include <dirent.h>
#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

extern char** environ;
#endif

namespace tarnhold {
namespace {

#ifdef _WIN32

class WindowsStartedProcess : public StartedProcess {
 public:
  explicit WindowsStartedProcess(HANDLE process) : process_(process) {}
  ~WindowsStartedProcess() override { CloseHandle(process_); }
  WindowsStartedProcess(const WindowsStartedProcess&) = delete;
  WindowsStartedProcess& operator=(const WindowsStartedProcess&) = delete;

  std::optional<ProcessEnd> Ended() override {
    if (WaitForSingleObject(process_, 0) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    if (!GetExitCodeProcess(process_, &code)) return std::nullopt;
    return ProcessEnd{code, 0};
  }

  void End() override { TerminateProcess(process_, 1); }


 private:
  HANDLE process_;
};

struct FileIdentity {
  DWORD volume = 0;
  DWORD high = 0;
  DWORD low = 0;
  bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool got = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  if (!got) return std::nullopt;
  return FileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

// The processes whose image is the program's file: those of the program's
// name, each asked for its image's path, which must be the same file.
class WindowsSightings : public ProgramSightings {
 public:
  WindowsSightings(std::wstring name, FileIdentity identity) : name_(std::move(name)), identity_(identity) {}

  std::vector<long> Running() override {
    std::vector<long> ids;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return ids;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
      if (_wcsicmp(entry.szExeFile, name_.c_str()) != 0) continue;
      const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
      if (process == nullptr) continue;
      std::wstring image(32768, L'\0');
      DWORD size = static_cast<DWORD>(image.size());
      const bool named = QueryFullProcessImageNameW(process, 0, image.data(), &size) != 0;
      CloseHandle(process);
      if (!named) continue;
      image.resize(size);
      if (IdentityOf(image) == identity_) ids.push_back(static_cast<long>(entry.th32ProcessID));
    }
    CloseHandle(snapshot);
    return ids;
  }

  void End(long id) override {
    const HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(id));
    if (process == nullptr) return;
    TerminateProcess(process, 1);
    CloseHandle(process);
  }

 private:
  std::wstring name_;
  FileIdentity identity_;
};

std::unique_ptr<ProgramSightings> Sightings(const std::string& programFile) {
  const std::filesystem::path path = qen::detail::ToFsPath(programFile);
  const std::optional<FileIdentity> identity = IdentityOf(path.wstring());
  if (!identity) return nullptr;
  return std::make_unique<WindowsSightings>(path.filename().wstring(), *identity);
}

std::unique_ptr<StartedProcess> Start(const ProcessRequest& request, std::string* reason) {
  void* process = nullptr;
  if (!StartWindowsProcess(request, reason, &process)) return nullptr;
  return std::make_unique<WindowsStartedProcess>(static_cast<HANDLE>(process));
}

#else

// This user's processes that run one of Wine's loaders (its executable's
// name begins with "wine"), as their folders in /proc; only this user's
// processes can be looked into, which is where Tarnhold's starts run.
std::vector<std::pair<long, std::string>> WineProcesses() {
  std::vector<std::pair<long, std::string>> found;
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return found;
  while (const dirent* entry = ::readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    const std::string base = std::string("/proc/") + entry->d_name;
    char exe[4096];
    const ssize_t n = ::readlink((base + "/exe").c_str(), exe, sizeof exe - 1);
    if (n <= 0) continue;
    exe[n] = '\0';
    const char* slash = std::strrchr(exe, '/');
    if (std::strncmp(slash != nullptr ? slash + 1 : exe, "wine", 4) == 0) found.emplace_back(pid, base);
  }
  ::closedir(proc);
  return found;
}

class PosixStartedProcess : public StartedProcess {
 public:
  PosixStartedProcess(pid_t pid, std::string folder, std::string marker)
      : pid_(pid), folder_(std::move(folder)), marker_(std::move(marker)) {}

  // The process leads a session and a process group of its own, as does
  // Wine's process for the program it runs: the group is ended. A program
  // Wine's console started (the restart loop's command interpreter) has a
  // session of its own: it is found as the Wine process that works in the
  // start's folder with the start's last argument on its command line.
  void End() override {
    // Twice: an interpreter ended while it starts the server's next run can
    // leave that run half made in a group of its own making.
    for (int round = 0; round < 2; ++round) {
      if (round > 0) ::usleep(200000);
      if (!Ended()) ::kill(-pid_, SIGKILL);
      if (folder_.empty() || marker_.empty()) continue;
      for (const auto& [pid, base] : WineProcesses()) {
        char cwd[4096];
        const ssize_t n = ::readlink((base + "/cwd").c_str(), cwd, sizeof cwd - 1);
        if (n <= 0 || std::string(cwd, static_cast<std::size_t>(n)) != folder_) continue;
        std::ifstream file(base + "/cmdline", std::ios::binary);
        std::string line((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::replace(line.begin(), line.end(), '\0', ' ');
        if (line.find(marker_) == std::string::npos) continue;
        // The interpreter and what it started (the server) in its group.
        const pid_t group = ::getpgid(static_cast<pid_t>(pid));
        if (group > 1 && group != ::getpgrp()) ::kill(-group, SIGKILL);
        ::kill(static_cast<pid_t>(pid), SIGKILL);
      }
    }
  }

  std::optional<ProcessEnd> Ended() override {
    if (end_) return end_;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
    if (WIFEXITED(status)) end_ = ProcessEnd{static_cast<unsigned long>(WEXITSTATUS(status)), 0};
    if (WIFSIGNALED(status)) end_ = ProcessEnd{0, WTERMSIG(status)};
    return end_;
  }

 private:
  pid_t pid_;
  std::string folder_;  // the working folder, links followed
  std::string marker_;  // the last argument
  std::optional<ProcessEnd> end_;  // reaped once, remembered
};

// The server gets Tarnhold's environment and standard channels, a session of
// its own, default signal handling and none of Tarnhold's other files.
std::unique_ptr<StartedProcess> Start(const ProcessRequest& request, std::string* reason) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  if (!request.workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, request.workingFolder.c_str());
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv{const_cast<char*>(request.program.c_str())};
  for (const std::string& a : request.arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, request.program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    if (reason) *reason = std::strerror(error);
    return nullptr;
  }
  std::string folder;
  if (!request.workingFolder.empty()) {
    if (char* real = ::realpath(request.workingFolder.c_str(), nullptr)) {
      folder = real;
      std::free(real);
    }
  }
  return std::make_unique<PosixStartedProcess>(pid, folder,
                                               request.arguments.empty() ? std::string() : request.arguments.back());
}

// The processes that have the program's file mapped: under Wine a Windows
// program's image is mapped from its file, so a Wine process that maps the
// file runs it. A mapping names its file by inode and path; the path is
// looked at again, as the device in the mapping's line is not always the
// one the file system gives (btrfs subvolumes), and a hard link is the same
// file under another name.
class MappedFileSightings : public ProgramSightings {
 public:
  MappedFileSightings(dev_t device, ino_t inode) : device_(device), inode_(inode) {}

  std::vector<long> Running() override {
    std::vector<long> ids;
    const std::string inode = " " + std::to_string(inode_) + " ";
    for (const auto& [pid, base] : WineProcesses()) {
      std::ifstream maps(base + "/maps");
      std::string line;
      while (std::getline(maps, line)) {
        const std::size_t at = line.find(inode);
        if (at == std::string::npos) continue;
        const std::size_t path = line.find('/', at);
        struct stat st {};
        if (path == std::string::npos || ::stat(line.c_str() + path, &st) != 0) continue;
        if (st.st_dev == device_ && st.st_ino == inode_) {
          ids.push_back(pid);
          break;
        }
      }
    }
    return ids;
  }

  void End(long id) override { ::kill(static_cast<pid_t>(id), SIGKILL); }

 private:
  dev_t device_;
  ino_t inode_;
};

std::unique_ptr<ProgramSightings> Sightings(const std::string& programFile) {
  struct stat st {};
  if (::stat(programFile.c_str(), &st) != 0) return nullptr;
  return std::make_unique<MappedFileSightings>(st.st_dev, st.st_ino);
}

#endif

}  // namespace

std::unique_ptr<ProgramSightings> SystemProcessStarter::WatchProgram(const std::string& programFile) {
  return Sightings(programFile);
}

bool SystemProcessStarter::StartDetached(const ProcessRequest& request, std::string* reason) {
  return StartWatched(request, reason) != nullptr;
}

std::unique_ptr<StartedProcess> SystemProcessStarter::StartWatched(const ProcessRequest& request,
                                                                   std::string* reason) {
  if (!request.workingFolder.empty() && !qen::DirectoryExists(request.workingFolder)) {
    if (reason) *reason = "the folder " + request.workingFolder + " does not exist";
    return nullptr;
  }
  return Start(request, reason);
}

}  // namespace tarnhold
