#pragma once
// Child processes for the robustness tests: the crash child started and
// killed at chosen moments, and test bodies run in a forked process, as an
// unprivileged user (root ignores permissions) or with a private mount table
// (for a small file system that can fill up).
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace qen::robustness {

// The crash child: a process that has everything ready for one write and
// forks a copy that performs it each time it is asked.
class CrashServer {
 public:
  CrashServer(const std::string& program, const std::string& op, const std::string& folder);
  ~CrashServer();
  CrashServer(const CrashServer&) = delete;
  CrashServer& operator=(const CrashServer&) = delete;

  // Starts one copy and blocks until its write begins; false when the
  // server could not start one.
  bool Begin();
  std::chrono::steady_clock::time_point started() const { return started_; }
  void Kill();  // the copy in flight
  // Waits for the copy to end; its raw wait status (-1 when the server is
  // gone).
  int Finish();

 private:
  bool ReadTagged(char tag, std::int32_t& value);
  pid_t server_ = -1;
  int toServer_ = -1;
  int fromServer_ = -1;
  pid_t copy_ = -1;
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
