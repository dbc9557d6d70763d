/*
 * Carries out the main window's commands by joining the prompter, the controls and the process
 * starter. The settings live in controls_: the flows read them there and hand changes back to it.
 * The file commands ask for a name and pass it to SaveConfig or LoadConfig, which report a failure
 * through Tell. A start goes from StartServer, which fills started_ and sets watch_ on it, to
 * LookAtStart and, when it failed, to TellStartFailure.
 */
#include "MainForm.h"

#include "ConfigFiles.h"
#include "FixedText.h"
#include "GamePaths.h"
#include "ServerStart.h"
#include "SettingsFile.h"

namespace tarnhold {
namespace {

const char* Extension(FileKind kind) { return kind == FileKind::Profile ? ".ini" : ".log"; }

// text ends with the ASCII ending, letters compared without regard to case.
bool EndsWithNoCase(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  text.remove_prefix(text.size() - ending.size());
  for (std::size_t i = 0; i < ending.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(text[i]) != lower(ending[i])) return false;
  }
  return true;
}

}  // namespace

// The callback holds this, so the form must stay at one address. Both references are kept and must
// outlive the form. prompter_ is declared before controls_ and is thus already bound should the
// callback run while controls_ is being built.
MainForm::MainForm(qen::Prompter& prompter, ProcessStarter& starter, std::string programFolder)
    : prompter_(prompter),
      starter_(starter),
      programFolder_(std::move(programFolder)),
      controls_([this](const std::string& text, qen::MsgIcon icon) { Tell(text, icon); }) {}

void MainForm::Tell(const std::string& text, qen::MsgIcon icon) {
  prompter_.Message(text, kProgramTitle, icon, qen::MsgButtons::Ok);
}

void MainForm::Startup() {
  const std::string appFolder = qen::WithTrailingSeparator(programFolder_);
  controls_.Startup(appFolder, ReadSettingsFile(appFolder));
}

void MainForm::Browse() { controls_.ChooseGameFolder(prompter_.PickFolder()); }

// ---------------------------------------------------------------------------
// Saved configurations

std::optional<std::string> MainForm::AskFileName(bool save, Mode mode) {
  qen::FileDialogSpec spec;
  spec.filter = mode == Mode::Arena ? kArenaFilter : kCitadelFilter;
  spec.filterIndex = 2;
  spec.overwritePrompt = save;
  spec.initialName = lastDialogFile_;
  const auto name = save ? prompter_.SaveFile(spec) : prompter_.OpenFile(spec);
  // A cancelled dialog leaves the last name alone. Both modes share it, as do loading and saving,
  // so a file loaded for Arena is the one offered when a Citadel configuration is saved next.
  if (name) lastDialogFile_ = *name;
  return name;
}

void MainForm::SaveArenaCommand() {
  if (const auto name = AskFileName(true, Mode::Arena)) SaveArenaConfig(*name);
}

void MainForm::SaveCitadelCommand() {
  if (const auto name = AskFileName(true, Mode::Citadel)) SaveCitadelConfig(*name);
}

void MainForm::LoadArenaCommand() {
  if (const auto name = AskFileName(false, Mode::Arena)) LoadArenaConfig(*name);
}

void MainForm::LoadCitadelCommand() {
  if (const auto name = AskFileName(false, Mode::Citadel)) LoadCitadelConfig(*name);
}

bool MainForm::SaveArenaConfig(const std::string& name) { return SaveConfig(Mode::Arena, name); }
bool MainForm::SaveCitadelConfig(const std::string& name) { return SaveConfig(Mode::Citadel, name); }
bool MainForm::LoadArenaConfig(const std::string& name) { return LoadConfig(Mode::Arena, name); }
bool MainForm::LoadCitadelConfig(const std::string& name) { return LoadConfig(Mode::Citadel, name); }

bool MainForm::SaveConfig(Mode mode, const std::string& name) {
  qen::FileError error;
  if (SaveConfigFile(mode, name, controls_.Settings(), &error)) return true;
  Tell(std::string("The ") + ModeName(mode) + " configuration could not be saved: " + error.Describe(),
       qen::MsgIcon::Critical);
  return false;
}

bool MainForm::LoadConfig(Mode mode, const std::string& name) {
  qen::FileError error;
  // The result stays apart from the controls until the load has succeeded; a failure returns
  // before either Show call is reached.
  std::optional<ServerSettings> loaded = LoadConfigFile(mode, name, controls_.Settings(), &error);
  if (!loaded) {
    Tell(std::string("The ") + ModeName(mode) + " configuration could not be loaded: " + error.Describe(),
         qen::MsgIcon::Critical);
    return false;
  }
  if (mode == Mode::Arena) {
    controls_.ShowArenaConfig(std::move(*loaded));
  } else {
    controls_.ShowCitadelConfig(std::move(*loaded));
  }
  return true;
}

// ---------------------------------------------------------------------------
// Naming the server profile and log, starting the server

void MainForm::NameIniFile(Mode mode) { SetFileName(mode, FileKind::Profile); }
void MainForm::NameLogFile(Mode mode) { SetFileName(mode, FileKind::Log); }

std::string MainForm::FileNameInUse(Mode mode, FileKind kind) const {
  return qen::TrimBlanks(controls_.Settings().*FileNameField(mode, kind));
}

void MainForm::SetFileName(Mode mode, FileKind kind) {
  const bool profile = kind == FileKind::Profile;
  // The box starts with the name in use, without the extension the prompt
  // asks not to type.
  const std::string current = FileNameInUse(mode, kind);
  const std::string extension = Extension(kind);
  std::string shown = current;
  // "Arena.ini" is shown as "Arena". The strict comparison leaves a name that is only ".ini"
  // whole, since cutting it would show an empty box.
  if (shown.size() > extension.size() && EndsWithNoCase(shown, extension)) shown.erase(shown.size() - extension.size());
  const std::optional<std::string> entry = prompter_.InputBox(
      std::string("Enter a name for the ") + ModeName(mode) + " " + (profile ? "ini" : "log") +
          " file, do not add an extension.",
      kProgramTitle, shown);
  if (!entry) return;  // Cancel keeps the name
  const std::string name = qen::TrimBlanks(*entry);
  // Going on would add the extension to a name that was shown whole: a loaded "server.txt" would
  // become "server.txt.ini" on a mere Enter. An empty box is let through to get the default below.
  if (!name.empty() && name == shown) return;  // Enter on the name shown keeps it as it is
  if (name.empty()) {
    // Without a name the default is used, as the button's tooltip promises.
    controls_.PutFileName(mode, kind, std::string(ModeName(mode)) + Extension(kind));
    return;
  }
  const std::string fileName = name + Extension(kind);
  const std::string refusal =
      CheckServerFileName(mode, kind, fileName, controls_.Settings().*FileNameField(mode, kind));
  if (!refusal.empty()) {
    Tell(refusal, qen::MsgIcon::Exclamation);
    return;
  }
  controls_.PutFileName(mode, kind, fileName);
}

bool MainForm::StartServer(Mode mode) {
  // The watch points at started_, so it has to go before the next statement overwrites what it
  // looks at.
  watch_.reset();
  started_ =
      LaunchServer(controls_.Settings(), {mode, controls_.MapSelected(mode), controls_.LoopChecked(mode)}, starter_);
  startedMode_ = mode;
  if (started_.refusal.empty()) {
    watch_ = std::make_unique<StartWatch>(&started_);
    startedAt_ = std::chrono::steady_clock::now();
    return true;
  }
  Tell(started_.refusal + "\n\nThe " + std::string(ModeName(mode)) + " server was not started.",
       qen::MsgIcon::Exclamation);
  started_ = {};
  return false;
}

StartState MainForm::LookAtStart() {
  // With no start being watched, whether none was made, it was refused or its failure has been
  // told, the answer is Running.
  if (!watch_) return StartState::Running;
  return watch_->Look(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - startedAt_));
}

void MainForm::TellStartFailure() {
  if (LookAtStart() != StartState::Failed) return;
  // The reason is taken while the watch still exists, and the watch goes before the started_ it
  // points at. With watch_ empty, a second call sees Running and returns, so one failure is told
  // once.
  const std::string reason = watch_->Reason();
  watch_.reset();
  started_ = {};
  Tell("The " + std::string(ModeName(startedMode_)) + " server did not start. " + reason, qen::MsgIcon::Exclamation);
}

}  // namespace tarnhold
