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

CrashServer::CrashServer(const std::string& program, const std::string& op, const std::string& folder) {
  int in[2], out[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  const char* argv[] = {program.c_str(), op.c_str(), folder.c_str(), nullptr};
  const int rc = posix_spawn(&server_, program.c_str(), &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  toServer_ = in[1];
  fromServer_ = out[0];
  if (rc != 0) {
    server_ = -1;
    throw std::runtime_error("cannot start " + program + ": " + std::strerror(rc));
  }
}

CrashServer::~CrashServer() {
  if (copy_ > 0) {
    Kill();
    Finish();
  }
  if (toServer_ >= 0) {
    [[maybe_unused]] ssize_t n = ::write(toServer_, "Q", 1);
    ::close(toServer_);
  }
  if (fromServer_ >= 0) ::close(fromServer_);
  if (server_ > 0) {
    int status = 0;
    while (::waitpid(server_, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

bool CrashServer::ReadTagged(char tag, std::int32_t& value) {
  char buf[1 + sizeof value];
  std::size_t got = 0;
  while (got < sizeof buf) {
    const ssize_t n = ::read(fromServer_, buf + got, sizeof buf - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  std::memcpy(&value, buf + 1, sizeof value);
  return buf[0] == tag;
}

bool CrashServer::Begin() {
  if (::write(toServer_, "G", 1) != 1) return false;
  std::int32_t pid = -1;
  const bool ok = ReadTagged('S', pid);
  started_ = std::chrono::steady_clock::now();
  copy_ = ok ? static_cast<pid_t>(pid) : -1;
  return ok;
}

void CrashServer::Kill() {
  if (copy_ > 0) ::kill(copy_, SIGKILL);
}

int CrashServer::Finish() {
  std::int32_t status = -1;
  if (!ReadTagged('E', status)) status = -1;
  copy_ = -1;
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
