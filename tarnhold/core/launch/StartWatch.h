#pragma once
// Watching a start until the server runs: the closing notice stays until the
// server tool is seen running, and a start that ends with a failure, or a
// restart loop whose server ends each time at once, is told instead.
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "ProcessStarter.h"
#include "ServerStart.h"

namespace tarnhold {

enum class StartState {
  Waiting,  // the server tool has not been seen running long enough yet
  Running,  // the server runs (or the starter cannot see it, and nothing failed)
  Failed,   // Reason() says what failed; a loop that was ended says so
};

class StartWatch {
 public:
  // How long a new server tool process must stay up to count as a server
  // that runs: one that cannot load ends within moments.
  static constexpr std::chrono::milliseconds kStaysUp{2000};
  // Server tool processes of a loop that ended before staying up, after
  // which the loop is ended: it would restart a broken server for ever.
  static constexpr int kLoopEndsAtOnce = 3;
  // How long a start may take before it is given up: long enough for Wine to
  // make a new prefix on its first start (about 12 s).
  static constexpr std::chrono::milliseconds kGiveUp{60000};

  // outcome: a start that was made (its process set), with its look at the
  // server tool's processes (none where the starter cannot see them).
  explicit StartWatch(LaunchOutcome* outcome) : outcome_(outcome) {}

  // One look, at elapsed time since the start. Failed stays; so does Running
  // once the server tool was seen staying up. Without a look at the server
  // tool's processes a start is Running while its process runs or ended
  // well, as nothing else can be known.
  StartState Look(std::chrono::milliseconds elapsed);
  const std::string& Reason() const { return reason_; }

 private:
  StartState Fail(std::string reason);
  void EndLoop();

  LaunchOutcome* outcome_;
  std::map<long, std::chrono::milliseconds> firstSeen_;  // new server processes running at the last look
  int endedAtOnce_ = 0;
  bool everSeen_ = false;
  bool stayedUp_ = false;
  StartState state_ = StartState::Waiting;
  std::string reason_;
};

}  // namespace tarnhold
