#pragma once
// The main window's logic: ServerSettings and the state of every control whose
// behaviour matters, with the window's operations as plain methods. The Qt
// window only shows this state and forwards the user's input.
//
// Setting a control from code runs that control's handler when its value
// changes, before the setting returns, so a chain (a list refill selecting its
// first map, the number of citadels setting the seals to win ...) runs to its
// end inside the first handler, once.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Controls.h"
#include "ProcessStarter.h"
#include "Prompter.h"
#include "ServerSettings.h"

namespace tarnhold {

inline constexpr const char* kProgramTitle = "Tarnhold";
inline constexpr const char* kArenaFilter = "All Files (*.*)|*.*|Arena Files (*.are)|*.are";
inline constexpr const char* kCitadelFilter = "All Files (*.*)|*.*|Citadel Files (*.cit)|*.cit";

class MainForm {
 public:
  // programFolder: where Tarnhold.ini lives (the program's own folder).
  MainForm(qen::Prompter& prompter, ProcessStarter& starter, std::string programFolder);

  // The main window's load: settings file, defaults, lists and controls.
  void Startup();

  // --- the user's input -------------------------------------------------
  void SetPathText(const std::string& text);  // txtQenPath typed or pasted
  void Browse();                              // cmdGetPath
  // Typed or pasted text of a text box; characters the code page cannot hold
  // are refused, the text is cut at the box's length.
  void SetText(TextBox box, const std::string& text);
  // One key typed at the end of a numeric box ('\b' is Backspace).
  void TypeKey(NumericBox box, char32_t key);
  // The whole new text of a numeric box (typing, pasting, deleting).
  void SetNumericText(NumericBox box, const std::string& text);
  void SelectListEntry(ListBox list, int index);
  void SetLoopChecked(Mode mode, bool checked);
  void SetUpDownValue(UpDown upDown, int value);
  void SpinUp(UpDown upDown);
  void SpinDown(UpDown upDown);
  void SetNumberOfCitadels(int n) { SetUpDownValue(UpDown::NumberOfCitadels, n); }
  void SelectTab(int index);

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
  // Writes the profile (and the loop batch file) and starts the server. True
  // when the server was started: the program then shows its closing notice
  // and ends. False after a message: the program stays open, nothing written
  // (also when the System folder holds no ucc.exe). The GameFolder is made
  // absolute first (a relative one against the current folder), so the
  // server, which works in the System folder, is given absolute paths.
  bool StartServer(Mode mode);

  // --- state --------------------------------------------------------------
  const ServerSettings& Settings() const { return settings_; }
  const std::string& Text(TextBox box) const { return texts_[static_cast<int>(box)]; }
  const std::string& NumericText(NumericBox box) const { return numericTexts_[static_cast<int>(box)]; }
  const ListState& List(ListBox list) const { return lists_[static_cast<int>(list)]; }
  const UpDownState& UpDownOf(UpDown upDown) const { return upDowns_[static_cast<int>(upDown)]; }
  const std::string& ResultLabel(UpDown upDown) const { return resultLabels_[static_cast<int>(upDown)]; }
  bool LoopChecked(Mode mode) const { return loopChecks_[mode == Mode::Arena ? 0 : 1]; }
  int CurrentTab() const { return currentTab_; }
  // The game folder as paths below it are formed: trimmed, with a separator.
  std::string GameDir() const;

 private:
  // One user operation: a message that it would show several times for the
  // same setting (a value out of range put into the boxes of both tabs) is
  // shown once.
  class Command {
   public:
    explicit Command(MainForm& form) : form_(form) {
      if (form_.commandDepth_++ == 0) form_.rangeMessagesShown_.clear();
    }
    ~Command() { --form_.commandDepth_; }
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

   private:
    MainForm& form_;
  };

  // Setting a control from code.
  void PutText(TextBox box, std::string text);
  void PutNumericText(NumericBox box, std::string text);
  void PutListIndex(ListBox list, int index);
  void PutCheck(Mode mode, bool checked);
  // True when the up-down's handler ran (the value changed, or force).
  bool PutUpDownValue(UpDown upDown, int value, bool force = false);

  // Handlers.
  void PathChange();
  void TextChange(TextBox box);
  void NumericChange(NumericBox box);
  void ListClick(ListBox list);
  void LoopClick(Mode mode);
  void NumberOfCitadelsChange();
  void SealsToWinChange();
  void SealsPerCitadelChange();
  void TabClick(int previousTab);

  void ApplySealsPerCitadelRange();
  void FillTrueFalseLists();
  void ListArenaMaps();
  void ListCitadelMaps(int filter);
  void PutSharedSettings(int tab);
  void ShowArenaConfig();
  void ShowCitadelConfig();
  int FindListEntry(const std::string& name, ListBox list) const;
  void SetFileName(Mode mode, bool profile);
  std::optional<std::string> ReadRecord(const std::string& path, std::size_t length, const char* what);
  // False, after a message naming the file and the field, when a loaded
  // record holds a text that cannot stand on one line of a profile.
  bool AcceptLoaded(const ServerSettings& loaded, Mode mode, const std::string& name, const char* what);
  bool SaveRecord(const std::string& name, const std::string& record, const char* what);
  void Tell(const std::string& text, qen::MsgIcon icon);

  qen::Prompter& prompter_;
  ProcessStarter& starter_;
  std::string programFolder_;

  ServerSettings settings_;
  std::array<std::string, kTextBoxCount> texts_;
  std::array<std::string, kNumericBoxCount> numericTexts_;
  std::array<ListState, kListBoxCount> lists_;
  std::array<UpDownState, kUpDownCount> upDowns_;
  std::array<std::string, kUpDownCount> resultLabels_;
  std::array<bool, 2> loopChecks_{false, false};
  int currentTab_ = kArenaTab;

  std::string lastDialogFile_;            // the one file dialog offers it again
  bool settingsWriteFailed_ = false;      // Tarnhold.ini: report a failure once
  int commandDepth_ = 0;
  // Settings whose range message the current operation has shown already.
  std::vector<std::int16_t ServerSettings::*> rangeMessagesShown_;
};

}  // namespace tarnhold
