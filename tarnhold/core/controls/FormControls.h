#pragma once
// The controls of the main window and the ServerSettings they show: the state
// of every control whose behaviour matters, and their handlers, which are the
// only code that changes the settings. The Qt window only shows this state and
// forwards the user's input.
//
// Setting a control from code runs that control's handler when its value
// changes, before the setting returns, so a chain (a list refill selecting its
// first map, the number of citadels setting the seals to win ...) runs to its
// end inside the first handler, once.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Controls.h"
#include "Prompter.h"
#include "ServerSettings.h"

namespace tarnhold {

class FormControls {
 public:
  // Shows a message to the user (the owner adds the title and the button).
  using Tell = std::function<void(const std::string& text, qen::MsgIcon icon)>;

  explicit FormControls(Tell tell);

  // --- the window's load and the flows of the form ------------------------
  // The settings back to their defaults, appFolder (where Tarnhold.ini lives,
  // with a trailing separator) and gameFolder (as Tarnhold.ini holds it) kept;
  // the lists filled and every control showing its setting.
  void Startup(const std::string& appFolder, const std::string& gameFolder);
  // The folder chosen in the folder picker (blanks around it ignored): the
  // game's System folder selects the game folder itself; nothing happens for
  // an empty choice or the folder already set, and a folder whose path is
  // too long to be stored is not taken (the user is told).
  void ChooseGameFolder(const std::string& chosen);
  // Loaded settings (ConfigFiles) become the settings and are shown on the
  // mode's tab, which is then the current one.
  void ShowArenaConfig(ServerSettings loaded);
  void ShowCitadelConfig(ServerSettings loaded);
  // A mode's profile or log file name, as the user named it.
  void PutFileName(Mode mode, FileKind kind, std::string name);

  // --- the user's input -------------------------------------------------
  void SetPathText(const std::string& text);  // txtQenPath typed or pasted
  // Typed or pasted text of a text box; CR, LF and NUL are refused. The path
  // box keeps every other character and takes of an edit what lets the
  // folder's stored form keep within the box's length; the other boxes
  // refuse characters the code page cannot hold and cut the text at their
  // length.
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

  // --- state --------------------------------------------------------------
  const ServerSettings& Settings() const { return settings_; }
  const std::string& Text(TextBox box) const { return texts_[static_cast<int>(box)]; }
  const std::string& NumericText(NumericBox box) const { return numericTexts_[static_cast<int>(box)]; }
  const ListState& List(ListBox list) const { return lists_[static_cast<int>(list)]; }
  const UpDownState& UpDownOf(UpDown upDown) const { return upDowns_[static_cast<int>(upDown)]; }
  const std::string& ResultLabel(UpDown upDown) const { return resultLabels_[static_cast<int>(upDown)]; }
  bool LoopChecked(Mode mode) const { return loopChecks_[mode == Mode::Arena ? 0 : 1]; }
  int CurrentTab() const { return currentTab_; }
  // True when the mode's map list has an entry selected.
  bool MapSelected(Mode mode) const;

 private:
  // One user operation: a message that it would show several times for the
  // same setting (a value out of range put into the boxes of both tabs) is
  // shown once.
  class Command {
   public:
    explicit Command(FormControls& controls) : controls_(controls) {
      if (controls_.commandDepth_++ == 0) controls_.rangeMessagesShown_.clear();
    }
    ~Command() { --controls_.commandDepth_; }
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

   private:
    FormControls& controls_;
  };

  // Setting a control from code.
  void PutText(TextBox box, std::string text);
  void PutNumericText(NumericBox box, std::string text);
  void PutListIndex(ListBox list, int index);
  void PutCheck(Mode mode, bool checked);
  // True when the up-down's handler ran (the value changed, or force).
  bool PutUpDownValue(UpDown upDown, int value, bool force = false);
  void PutResultLabel(UpDown upDown);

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
  // The Citadel tab's last controls, from the team selection to the loop box.
  void PutCitadelTeamsAndAccess();
  int FindListEntry(const std::string& name, ListBox list) const;

  Tell tell_;

  ServerSettings settings_;
  std::array<std::string, kTextBoxCount> texts_;
  std::array<std::string, kNumericBoxCount> numericTexts_;
  std::array<ListState, kListBoxCount> lists_;
  std::array<UpDownState, kUpDownCount> upDowns_;
  std::array<std::string, kUpDownCount> resultLabels_;
  std::array<bool, 2> loopChecks_{false, false};
  int currentTab_ = kArenaTab;

  bool settingsWriteFailed_ = false;  // Tarnhold.ini: report a failure once
  int commandDepth_ = 0;
  // Settings whose range message the current operation has shown already.
  std::vector<std::int16_t ServerSettings::*> rangeMessagesShown_;
};

}  // namespace tarnhold
