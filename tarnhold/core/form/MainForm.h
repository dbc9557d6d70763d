#pragma once
// The main window's logic: owns the controls (and through them the settings)
// and runs the flows that span the components: the start-up, the game folder
// picker, saving and loading a configuration, naming the server's files and
// starting the server. Everything the user is asked or told goes through the
// Prompter, here.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "FormControls.h"
#include "ProcessStarter.h"
#include "Prompter.h"
#include "ServerSettings.h"
#include "ServerStart.h"
#include "StartWatch.h"

namespace tarnhold {

inline constexpr const char* kProgramTitle = "Tarnhold";
inline constexpr const char* kArenaFilter = "All Files (*.*)|*.*|Arena Files (*.are)|*.are";
inline constexpr const char* kCitadelFilter = "All Files (*.*)|*.*|Citadel Files (*.cit)|*.cit";

class MainForm {
 public:
  // programFolder: where Tarnhold.ini lives (the program's own folder).
  MainForm(qen::Prompter& prompter, ProcessStarter& starter, std::string programFolder);
  MainForm(const MainForm&) = delete;
  MainForm& operator=(const MainForm&) = delete;

  // The main window's load: settings file, defaults, lists and controls.
  void Startup();

  // The controls: the user's input to them, their state and the settings.
  FormControls& Controls() { return controls_; }
  const FormControls& Controls() const { return controls_; }

  void Browse();  // cmdGetPath

  // --- the File menu ------------------------------------------------------
  void SaveArenaCommand();    // mnuSaveArena
  void SaveCitadelCommand();  // mnuSaveCitadel
  void LoadArenaCommand();    // mnuLoadArena
  void LoadCitadelCommand();  // mnuLoadCitadel
  bool SaveArenaConfig(const std::string& name);
  bool SaveCitadelConfig(const std::string& name);
  bool LoadArenaConfig(const std::string& name);
  bool LoadCitadelConfig(const std::string& name);

  // --- the buttons below each tab ---------------------------------------
  void NameIniFile(Mode mode);  // cmdNameArenaINI / cmdNameCitadelINI
  void NameLogFile(Mode mode);  // cmdNameArenaLog / cmdNameCitadelLog
  // The name in use for the mode's profile or log ("Arena.ini"), as the
  // buttons' tooltips show it.
  std::string FileNameInUse(Mode mode, FileKind kind) const;
  // Writes the profile (and the loop batch file) and starts the server
  // (LaunchServer). True when the server was started: the program then shows
  // its closing notice and ends. False after a message: the program stays
  // open.
  bool StartServer(Mode mode);
  // While the closing notice shows, a look at the last start (StartWatch):
  // Running once the server runs, Waiting while it is not yet seen running,
  // Failed when the start failed, which TellStartFailure then tells; the
  // program stays open.
  StartState LookAtStart();
  bool StartHasFailed() { return LookAtStart() == StartState::Failed; }
  void TellStartFailure();

 private:
  void SetFileName(Mode mode, FileKind kind);
  std::optional<std::string> AskFileName(bool save, Mode mode);
  bool SaveConfig(Mode mode, const std::string& name);
  bool LoadConfig(Mode mode, const std::string& name);
  void Tell(const std::string& text, qen::MsgIcon icon);

  qen::Prompter& prompter_;
  ProcessStarter& starter_;
  std::string programFolder_;
  FormControls controls_;
  std::string lastDialogFile_;  // the one file dialog offers it again
  Mode startedMode_ = Mode::Arena;
  LaunchOutcome started_;  // the last start, watched while the closing notice shows
  std::unique_ptr<StartWatch> watch_;
  std::chrono::steady_clock::time_point startedAt_;
};

}  // namespace tarnhold
