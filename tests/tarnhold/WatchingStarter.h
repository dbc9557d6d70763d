#pragma once
// The system's process starter, keeping a look of the test's own at the
// process it started last, so that a test can wait for a real start to end.
// Linux only, as the real Wine's tests.
#ifndef _WIN32
#include <memory>
#include <optional>

#include "ProcessStarter.h"
#include "SystemProcessStarter.h"
#include "WineTestSupport.h"

namespace tarnhold::test {

class WatchingStarter : public ProcessStarter {
 public:
  bool StartDetached(const ProcessRequest& request, std::string* reason) override {
    return StartWatched(request, reason) != nullptr;
  }
  std::unique_ptr<StartedProcess> StartWatched(const ProcessRequest& request, std::string* reason) override {
    std::unique_ptr<StartedProcess> process = system_.StartWatched(request, reason);
    if (!process) return nullptr;
    last_ = std::shared_ptr<StartedProcess>(std::move(process));
    return std::make_unique<Shared>(last_);
  }
  std::unique_ptr<ProgramSightings> WatchProgram(const std::string& programFile) override {
    return system_.WatchProgram(programFile);
  }
  // Waits for the last started process to end, at most limit (a guard, not
  // a measure); empty when none was started or it has not ended.
  std::optional<ProcessEnd> WaitForEnd(std::chrono::seconds limit = std::chrono::seconds(180)) {
    std::optional<ProcessEnd> end;
    if (last_) WaitUntil([&] { return (end = last_->Ended()).has_value(); }, limit);
    return end;
  }

 private:
  class Shared : public StartedProcess {
   public:
    explicit Shared(std::shared_ptr<StartedProcess> process) : process_(std::move(process)) {}
    std::optional<ProcessEnd> Ended() override { return process_->Ended(); }
    void End() override { process_->End(); }

   private:
    std::shared_ptr<StartedProcess> process_;
  };
  SystemProcessStarter system_;
  std::shared_ptr<StartedProcess> last_;
};

}  // namespace tarnhold::test
#endif
