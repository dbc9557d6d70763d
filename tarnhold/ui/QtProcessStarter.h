#pragma once
// Starts the server with QProcess: program and arguments as a list, never
// through a shell, detached so that it outlives Tarnhold.
#include "ProcessStarter.h"

namespace tarnhold {

class QtProcessStarter : public ProcessStarter {
 public:
  bool StartDetached(const ProcessRequest& request, std::string* reason) override;
};

}  // namespace tarnhold
