#pragma once
// Starting the server for real: on Windows with CreateProcessW (a console of
// its own, minimised), elsewhere with posix_spawn in a session of its own, so
// that neither Tarnhold's end nor its terminal's hangup ends the server. The
// started process stays Tarnhold's child for the moment it is watched;
// Tarnhold never waits for it.
#include "ProcessStarter.h"

namespace tarnhold {

class SystemProcessStarter : public ProcessStarter {
 public:
  bool StartDetached(const ProcessRequest& request, std::string* reason) override;
  std::unique_ptr<StartedProcess> StartWatched(const ProcessRequest& request, std::string* reason) override;
  std::unique_ptr<ProgramSightings> WatchProgram(const std::string& programFile) override;
};

}  // namespace tarnhold
