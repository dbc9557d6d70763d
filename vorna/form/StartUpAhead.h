#pragma once
// The start-up done on a second thread while the toolkit starts and the
// window is made (begun by main() or by the window): VORNA.ini,
// Artifact.dat and the game's User.ini are read there. Should the start-up
// need to ask the user anything (no VORNA.ini yet, a game folder without its
// User.ini), the thread stops at that point, having written nothing, and
// Take() runs the whole start-up again on its caller's thread, asking as it
// always did.
#include <future>
#include <memory>
#include <string>

#include "PassOnPrompter.h"
#include "model/GameFolder.h"

namespace vorna {

class MainForm;

class StartUpAhead {
 public:
  // A started form and the prompter it asks through (which must outlive it).
  struct Started {
    std::unique_ptr<qen::PassOnPrompter> prompter;
    std::unique_ptr<MainForm> form;
    bool ahead = false;  // the form started on the second thread
  };

  explicit StartUpAhead(OwnFolders folders);
  ~StartUpAhead();
  StartUpAhead(const StartUpAhead&) = delete;
  StartUpAhead& operator=(const StartUpAhead&) = delete;

  // Waits for the second thread; from now on the form asks prompter. Once.
  Started Take(qen::Prompter& prompter);

 private:
  OwnFolders folders_;
  std::unique_ptr<qen::PassOnPrompter> prompter_;
  std::future<std::unique_ptr<MainForm>> ahead_;  // null when it must ask
};

}  // namespace vorna
