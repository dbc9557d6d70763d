#include "ChildProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace qen::robustness {

CrashChild::CrashChild(const std::string& program, const std::string& op, const std::string& folder) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  const char* argv[] = {program.c_str(), op.c_str(), folder.c_str(), nullptr};
  const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  fromChild_ = fds[0];
  if (rc != 0) {
    pid_ = -1;
    throw std::runtime_error("cannot start " + program + ": " + std::strerror(rc));
  }
}

CrashChild::~CrashChild() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    Wait();
  }
  if (fromChild_ >= 0) ::close(fromChild_);
}

bool CrashChild::WaitForStart() {
  char c = 0;
  ssize_t n;
  do n = ::read(fromChild_, &c, 1);
  while (n < 0 && errno == EINTR);
  started_ = std::chrono::steady_clock::now();
  return n == 1 && c == 'S';
}

void CrashChild::Kill() {
  if (pid_ > 0) ::kill(pid_, SIGKILL);
}

int CrashChild::Wait() {
  int status = 0;
  if (pid_ <= 0) return status;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  return status;
}

void SleepUntil(std::chrono::steady_clock::time_point when) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
  timespec ts{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
  }
}

namespace {

void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// In the child: the environment the options ask for; an empty text on
// success, else why it could not be had.
std::string Arrange(const ForkOptions& options) {
  if (options.ownMounts) {
    if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return std::string("private mounts: ") + std::strerror(errno);
  }
  if (options.unprivileged && ::geteuid() == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobodyGid) != 0 || ::setuid(kNobodyUid) != 0)
      return std::string("dropping privileges: ") + std::strerror(errno);
    if (::geteuid() == 0 || ::setuid(0) == 0) return "still root after dropping privileges";
  }
  return {};
}

}  // namespace

ForkedOutcome RunForked(const std::function<std::string()>& body, ForkOptions options) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return {false, "pipe failed"};
  const pid_t pid = ::fork();
  if (pid < 0) return {false, "fork failed"};
  if (pid == 0) {
    ::close(fds[0]);
    std::string out;
    const std::string problem = Arrange(options);
    if (!problem.empty()) {
      WriteAll(fds[1], "N" + problem);
      ::_exit(0);
    }
    try {
      out = "Y" + body();
    } catch (const std::exception& e) {
      out = std::string("Nexception: ") + e.what();
    }
    WriteAll(fds[1], out);
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string text;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (text.empty()) return {false, "the child ended without a result (status " + std::to_string(status) + ")"};
  return {text[0] == 'Y', text.substr(1)};
}

}  // namespace qen::robustness
