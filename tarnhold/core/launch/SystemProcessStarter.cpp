#include "SystemProcessStarter.h"

#include "GamePaths.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "WindowsProcess.h"
#else
#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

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

 private:
  HANDLE process_;
};

std::unique_ptr<StartedProcess> Start(const ProcessRequest& request, std::string* reason) {
  void* process = nullptr;
  if (!StartWindowsProcess(request, reason, &process)) return nullptr;
  return std::make_unique<WindowsStartedProcess>(static_cast<HANDLE>(process));
}

#else

class PosixStartedProcess : public StartedProcess {
 public:
  explicit PosixStartedProcess(pid_t pid) : pid_(pid) {}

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
  return std::make_unique<PosixStartedProcess>(pid);
}

#endif

}  // namespace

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
