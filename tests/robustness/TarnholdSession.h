/*
 * Gives a test a running main form over its own temporary folder. Construction builds the
 * installation, changes the PATH, lets the test alter files, and only then creates and starts the
 * form. Messages gather in the prompter and start requests in the starter, where tests read them.
 */
#pragma once
// Tarnhold started on a fresh installation (see ProgramFixtures.h) with a
// scripted prompter and a process starter that only records what it is
// asked to start.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "MainForm.h"
#include "ProcessStarter.h"
#include "ProgramFixtures.h"
#include "ScriptedPrompter.h"
#include "TempDir.h"

namespace qen::robustness {

class RecordingStarter : public tarnhold::ProcessStarter {
 public:
  std::vector<tarnhold::ProcessRequest> requests;
  // Reports success and leaves the error text untouched, so the form carries on as if the server
  // had started.
  bool StartDetached(const tarnhold::ProcessRequest& request, std::string*) override {
    requests.push_back(request);
    return true;
  }
};

// Member order matters: root needs dir, savedPath is read before the constructor body changes
// PATH, and form, declared last, is destroyed before the prompter and starter it was given.
struct TarnholdSession {
  qen::test::TempDir dir;
  std::string root = dir.path();
  std::string savedPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  qen::ScriptedPrompter prompter;
  RecordingStarter starter;
  std::unique_ptr<tarnhold::MainForm> form;

  template <typename Prepare>
  explicit TarnholdSession(Prepare&& prepare) {
    MakeTarnholdInstall(root);
    UseStandInWine(root);
    // Runs before the form exists, so start-up meets whatever damage was done here.
    prepare(root);
    form = std::make_unique<tarnhold::MainForm>(prompter, starter, root + "tarnhold/");
    form->Startup();
  }
  TarnholdSession() : TarnholdSession([](const std::string&) {}) {}
  // PATH belongs to the whole process, so overlapping sessions must end in reverse order.
  ~TarnholdSession() { ::setenv("PATH", savedPath.c_str(), 1); }

  std::string System() const { return root + "game/System/"; }

  // Every setting in one comparable text.
  std::string Settings() const {
    // A setting left out of this text could change without a before-and-after comparison noticing.
    const tarnhold::ServerSettings& s = form->Controls().Settings();
    return s.GameFolder + "|" + std::to_string(s.TimeLimit) + "|" + std::to_string(s.PlayerCountLimit) + "|" +
           std::to_string(s.MaxClientFrameRate) + "|" + std::to_string(s.KillsToWin) + "|" +
           std::to_string(s.SealsToWin) + "|" + std::to_string(s.SealsPerCitadel) + "|" +
           std::to_string(s.MaxTeamSize) + "|" + std::to_string(s.NumberOfCitadels) + "|" + s.ArenaMap + "|" +
           s.CitadelMap + "|" + std::to_string(s.CycleLevels) + "|" + std::to_string(s.AutoTeamSelection) + "|" +
           s.ArenaServerName + "|" + s.CitadelServerName + "|" + s.AdminPassword + "|" + s.GamePassword + "|" +
           std::to_string(s.LoopServer) + "|" + s.ArenaIniName + "|" + s.CitadelIniName + "|" + s.ArenaLogName +
           "|" + s.CitadelLogName + "| tab " + std::to_string(form->Controls().CurrentTab());
  }
  std::size_t MessageCount() const { return prompter.Messages().size(); }
};

}  // namespace qen::robustness
