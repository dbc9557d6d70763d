#pragma once
// The real Wine in the Linux tests: a prefix of the build's own (made once,
// under a lock, as scripts/wine-run.sh makes the Windows build's), the
// environment Wine runs in, a virtual X server of a test's own where Wine
// must open its console window, and the Windows programs the build made for
// Wine (the stand-in server, the code page probe). Uses no header of
// Tarnhold's.
#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TarnholdTestSupport.h"

namespace tarnhold::test {

// The path of a Windows program the build made for Wine ("ucc.exe", the
// stand-in server; "codepage-probe.exe"); empty when MinGW-w64 was missing.
inline std::string WineProgram(const std::string& name) {
#ifdef QEN_WINE_PROGRAMS
  return std::string(QEN_WINE_PROGRAMS) + "/" + name;
#else
  (void)name;
  return {};
#endif
}

// Runs program with arguments in the current environment, output to log (or
// inherited when log is empty), and waits for it. Its exit status, or -1.
inline int RunAndWait(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& log = {}) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (!log.empty()) {
      const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      if (fd < 0 || ::dup2(fd, 1) < 0 || ::dup2(fd, 2) < 0) ::_exit(126);
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execvp(program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The environment Wine runs in, for this process and what it starts: the
// build's prefix, no debug output, no Mono or Gecko to install, and a display
// only when one is given.
class WineEnvironment {
 public:
  explicit WineEnvironment(const std::optional<std::string>& display = std::nullopt) : display_("DISPLAY", display) {}

 private:
#ifdef QEN_TEST_WINEPREFIX
  ScopedEnv prefix_{"WINEPREFIX", std::string(QEN_TEST_WINEPREFIX)};
#endif
  ScopedEnv debug_{"WINEDEBUG", std::string("-all")};
  ScopedEnv dlls_{"WINEDLLOVERRIDES", std::string("mscoree,mshtml=")};
  ScopedEnv wayland_{"WAYLAND_DISPLAY", std::nullopt};
  ScopedEnv display_;
};

// Empty when the real Wine can run here: Wine on the PATH, the build's
// programs for it made, the prefix ready (made now when it is not, under a
// lock, so that test programs running side by side make it once). Otherwise
// why not, for the test to skip with.
inline std::string WineUnavailable() {
#ifndef QEN_TEST_WINEPREFIX
  return "the build gives no Wine prefix";
#else
  if (RunAndWait("sh", {"-c", "command -v wine && command -v wineserver"}, "/dev/null") != 0) {
    return "Wine is not installed";
  }
  if (WineProgram("ucc.exe").empty()) return "MinGW-w64 is not installed: no Windows programs for Wine";
  const std::string prefix = QEN_TEST_WINEPREFIX;
  const std::string ready = prefix + "/.qen-ready";
  if (std::filesystem::exists(ready)) return {};
  std::filesystem::create_directories(std::filesystem::path(prefix).parent_path());
  const int lock = ::open((prefix + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock < 0 || ::flock(lock, LOCK_EX) != 0) return "the Wine prefix's lock cannot be taken";
  std::string why;
  if (!std::filesystem::exists(ready)) {
    const WineEnvironment quiet;
    RunAndWait("wine", {"wineboot", "-i"}, "/dev/null");
    RunAndWait("wineserver", {"-w"}, "/dev/null");
    if (std::filesystem::exists(prefix + "/system.reg")) {
      std::ofstream(ready).put('\n');
    } else {
      why = "wineboot did not make the prefix " + prefix;
    }
  }
  ::close(lock);
  return why;
#endif
}

// Waits until done() holds: a guard against a hang, not a measure. False
// when it never did.
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(180)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// A virtual X server (Xvfb) of the test's own, ended with the object.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      const int devNull = ::open("/dev/null", O_WRONLY);
      ::dup2(devNull, 1);
      ::dup2(devNull, 2);
      const std::string fd = std::to_string(fds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    // Xvfb writes the number of the display it took once it listens.
    std::string number;
    char c = 0;
    while (pid_ > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":<n>"; empty when Xvfb could not be started.
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace tarnhold::test
#endif
