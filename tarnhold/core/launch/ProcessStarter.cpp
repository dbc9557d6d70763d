#include "ProcessStarter.h"

namespace tarnhold {
namespace {

// What a starter that cannot see its processes knows of one: nothing, so it
// counts as running.
class UnseenProcess : public StartedProcess {
 public:
  std::optional<ProcessEnd> Ended() override { return std::nullopt; }
};

}  // namespace

std::unique_ptr<StartedProcess> ProcessStarter::StartWatched(const ProcessRequest& request, std::string* reason) {
  if (!StartDetached(request, reason)) return nullptr;
  return std::make_unique<UnseenProcess>();
}

std::unique_ptr<ProgramSightings> ProcessStarter::WatchProgram(const std::string&) { return nullptr; }

}  // namespace tarnhold
