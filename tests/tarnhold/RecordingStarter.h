#pragma once
// A process starter that records instead of starting (the launch component's
// ProcessStarter).
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ProcessStarter.h"

namespace tarnhold {

// How the test framework shows a process's end.
inline void PrintTo(const ProcessEnd& end, std::ostream* out) {
  *out << "{exit code " << end.exitCode << ", signal " << end.signal << "}";
}

}  // namespace tarnhold

namespace tarnhold::test {

// Records every request; answers with ok (and reason when it fails). Every
// process it "started" ends as end says at the moment it is asked: runs on
// while end is empty.
class RecordingStarter : public ProcessStarter {
 public:
  std::vector<ProcessRequest> requests;
  bool ok = true;
  std::string reason = "Permission denied";
  std::optional<ProcessEnd> end;

  bool StartDetached(const ProcessRequest& request, std::string* why) override {
    requests.push_back(request);
    if (!ok && why) *why = reason;
    return ok;
  }

  std::unique_ptr<StartedProcess> StartWatched(const ProcessRequest& request, std::string* why) override {
    if (!StartDetached(request, why)) return nullptr;
    return std::make_unique<Scripted>(*this);
  }

 private:
  class Scripted : public StartedProcess {
   public:
    explicit Scripted(const RecordingStarter& starter) : starter_(starter) {}
    std::optional<ProcessEnd> Ended() override { return starter_.end; }

   private:
    const RecordingStarter& starter_;
  };
};

}  // namespace tarnhold::test
