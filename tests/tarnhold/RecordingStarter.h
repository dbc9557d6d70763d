#pragma once
// A process starter that records instead of starting (the launch component's
// ProcessStarter).
#include <string>
#include <vector>

#include "ProcessStarter.h"

namespace tarnhold::test {

// Records every request; answers with ok (and reason when it fails).
class RecordingStarter : public ProcessStarter {
 public:
  std::vector<ProcessRequest> requests;
  bool ok = true;
  std::string reason = "Permission denied";

  bool StartDetached(const ProcessRequest& request, std::string* why) override {
    requests.push_back(request);
    if (!ok && why) *why = reason;
    return ok;
  }
};

}  // namespace tarnhold::test
