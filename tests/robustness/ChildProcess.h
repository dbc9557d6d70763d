#pragma once
// Child processes for the robustness tests: the crash child started and
// killed at chosen moments, and test bodies run in a forked process, as an
// unprivileged user (root ignores permissions) or with a private mount table
// (for a small file system that can fill up).
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>

namespace qen::robustness {

// The crash child, started with its standard output on a pipe.
class CrashChild {
 public:
  CrashChild(const std::string& program, const std::string& op, const std::string& folder);
  ~CrashChild();
  CrashChild(const CrashChild&) = delete;
  CrashChild& operator=(const CrashChild&) = delete;

  // Blocks until the child signals that its write begins; false when it
  // ended before.
  bool WaitForStart();
  std::chrono::steady_clock::time_point started() const { return started_; }
  void Kill();
  // Waits for the end; the raw wait status.
  int Wait();

 private:
  pid_t pid_ = -1;
  int fromChild_ = -1;
  std::chrono::steady_clock::time_point started_;
};

struct ForkedOutcome {
  bool completed = false;  // the body ran to its end
  std::string output;      // what the body returned, or why it did not run
};

struct ForkOptions {
  // Run the body as the user nobody when we are root (as ourselves
  // otherwise, where permissions already apply).
  bool unprivileged = false;
  // Give the body its own mount table, so that what it mounts goes with it.
  bool ownMounts = false;
};

ForkedOutcome RunForked(const std::function<std::string()>& body, ForkOptions options = {});

// The user and group the unprivileged bodies run as (when we are root).
constexpr uid_t kNobodyUid = 65534;
constexpr gid_t kNobodyGid = 65534;

// Sleeps until the given moment.
void SleepUntil(std::chrono::steady_clock::time_point when);

}  // namespace qen::robustness
