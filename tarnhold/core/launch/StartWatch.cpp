#include "StartWatch.h"

#include <algorithm>
#include <vector>

namespace tarnhold {
namespace {

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

std::string Seconds(std::chrono::milliseconds t) {
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(t).count());
}

}  // namespace

void StartWatch::EndLoop() {
  outcome_->process->End();
  // And the server's run it may have left: the processes of the server tool
  // that this start began.
  if (!outcome_->sightings) return;
  for (long id : outcome_->sightings->Running()) {
    if (!outcome_->runningBefore.contains(id)) outcome_->sightings->End(id);
  }
}

StartState StartWatch::Fail(std::string reason) {
  state_ = StartState::Failed;
  reason_ = std::move(reason);
  return state_;
}

StartState StartWatch::Look(std::chrono::milliseconds elapsed) {
  if (state_ == StartState::Failed || !outcome_->process) return state_;
  if (const std::optional<ProcessEnd> end = outcome_->process->Ended()) {
    std::string reason = FailedStartReason(*outcome_, *end, everSeen_);
    if (!reason.empty()) return Fail(std::move(reason));
    return state_ = StartState::Running;
  }
  if (!outcome_->sightings) return StartState::Running;
  if (state_ == StartState::Running) return state_;

  std::vector<long> now;
  for (long id : outcome_->sightings->Running()) {
    if (!outcome_->runningBefore.contains(id)) now.push_back(id);
  }
  for (auto it = firstSeen_.begin(); it != firstSeen_.end();) {
    if (std::find(now.begin(), now.end(), it->first) != now.end()) {
      ++it;
      continue;
    }
    if (elapsed - it->second < kStaysUp) ++endedAtOnce_;
    it = firstSeen_.erase(it);
  }
  for (long id : now) {
    everSeen_ = true;
    const auto [seen, added] = firstSeen_.emplace(id, elapsed);
    if (!added && elapsed - seen->second >= kStaysUp) stayedUp_ = true;
  }
  if (stayedUp_) return state_ = StartState::Running;

  const std::string tool = "the server tool " + Quote(outcome_->serverTool);
  if (outcome_->loop && endedAtOnce_ >= kLoopEndsAtOnce) {
    EndLoop();
    return Fail("The restart loop " + Quote(outcome_->started) + " started " + tool + " " +
                std::to_string(endedAtOnce_) + " times, and each time it ended within moments: the server cannot " +
                "run. The loop was ended, so that it does not restart the server for ever.");
  }
  if (elapsed >= kGiveUp) {
    const std::string what = tool + (everSeen_ ? " did not stay up" : " was not seen running") + " within " +
                             Seconds(kGiveUp) + " seconds of the start.";
    if (outcome_->loop) {
      EndLoop();
      return Fail("The restart loop " + Quote(outcome_->started) + " was started, but " + what +
                  " The loop was ended." +
                  (IsWindowsProgram(outcome_->serverTool)
                       ? std::string()
                       : " The server tool is not a Windows program: the file is damaged or is not the game's own."));
    }
    const bool wine = outcome_->host == LaunchHost::Wine;
    return Fail("The start was made, but " + what + " What was started keeps running" +
                (wine ? ": a window of Wine's may be waiting for an answer. " : ". ") +
                "Look for the server's window before starting it again.");
  }
  return StartState::Waiting;
}

}  // namespace tarnhold
