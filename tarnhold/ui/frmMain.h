/*
 * Declares the window that ties a set of Qt controls to one core object it owns. The constructor
 * takes an Options value, which can replace the dialogs, the process launcher and the quit step.
 * State flows from the core to the controls through Render(), and input returns through signal
 * handlers and the event filter. The about box and closing notice are separate windows whose
 * pointers start null.
 */
#pragma once
// Tarnhold's main window: shows the state of the core's MainForm and forwards
// the user's input to it.
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "MainForm.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace qen {
class Prompter;
}

namespace tarnhold {

class ProcessStarter;
class UpDownControl;
class frmAbout;
class frmShutDown;

class frmMain : public QMainWindow {
  Q_OBJECT

 public:
  struct Options {
    std::string programFolder;             // where Tarnhold.ini lives
    // Held as a raw pointer, so whoever passes one in keeps ownership and must keep it alive as
    // long as the window can use it.
    qen::Prompter* prompter = nullptr;     // null: real dialogs
    ProcessStarter* starter = nullptr;     // null: the system's (SystemProcessStarter)
    std::function<void()> quit;            // ends the program; null: QCoreApplication::quit
    // A minimum rather than a total: if serverSeenRunning returns false when the time is up, the
    // notice stays until ServerRuns() or until the user ends the wait. With 3000 and a server
    // first seen at 5000 ms, it closes at 5000.
    int shutDownMilliseconds = 3000;       // how long the closing notice shows
  };

  explicit frmMain(Options options, QWidget* parent = nullptr);
  // Defined out of line because the unique_ptr members hold types that are only forward-declared
  // here; deleting them needs the complete types.
  ~frmMain() override;

  MainForm& core() { return *core_; }
  // Null until the box is first used, so callers must test it.
  frmAbout* aboutBox() const { return about_; }
  frmShutDown* shutDownNotice() const { return shutDown_; }

  // Path row
  QLabel* lblQENPath;
  // The control pointers have no initialisers, so each must be assigned before Render() or
  // Connect() reads it.
  QLineEdit* txtQenPath;
  QPushButton* cmdGetPath;
  QTabWidget* tabMain;

  // Arena tab
  QLabel* lblArenaServerName;
  QLineEdit* txtArenaServerName;
  QLabel* lblArenaSelectMap;
  QComboBox* cboArenaSelectMap;
  QLabel* lblArenaKillsToWin;
  QLineEdit* txtArenaKillsToWin;
  QLabel* lblArenaTimeLimit;
  QLineEdit* txtArenaTimeLimit;
  QLabel* lblCycleArenaLevels;
  QComboBox* cboCycleArenaLevels;
  QLabel* lblArenaPlayerCountLimit;
  QLineEdit* txtArenaPlayerCountLimit;
  QLabel* lblArenaMaxClientFrameRate;
  QLineEdit* txtArenaMaxClientFrameRate;
  QLabel* lblArenaAdminPassword;
  QLineEdit* txtArenaAdminPassword;
  QLabel* lblArenaGamePassword;
  QLineEdit* txtArenaGamePassword;
  QCheckBox* chkArenaLoop;
  QPushButton* cmdNameArenaINI;
  QPushButton* cmdNameArenaLog;
  QPushButton* cmdStartArenaServer;

  // Citadel tab
  QLabel* lblCitadelServerName;
  QLineEdit* txtCitadelServerName;
  QLabel* lblNumberOfCitadels;
  QLabel* lblResultNumberOfCitadels;
  UpDownControl* updNumberOfCitadels;
  QLabel* lblCitadelSelectMap;
  QComboBox* cboCitadelSelectMap;
  QLabel* lblCitadelTimeLimit;
  QLineEdit* txtCitadelTimeLimit;
  QLabel* lblCycleCitadelLevels;
  QComboBox* cboCycleCitadelLevels;
  QLabel* lblCitadelKillsToWin;
  QLineEdit* txtCitadelKillsToWin;
  QLabel* lblSealsToWin;
  QLabel* lblResultSealsToWin;
  UpDownControl* updSealsToWin;
  QLabel* lblSealsPerCitadel;
  QLabel* lblResultSealsPerCitadel;
  UpDownControl* updSealsPerCitadel;
  QLabel* lblAutoTeamSelection;
  QComboBox* cboAutoTeamSelection;
  QLabel* lblcitadelPlayerCountLimit;
  QLineEdit* txtCitadelPlayerCountLimit;
  QLabel* lblMaxTeamSize;
  QLineEdit* txtMaxTeamSize;
  QLabel* lblCitadelMaxClientFrameRate;
  QLineEdit* txtCitadelMaxClientFrameRate;
  QLabel* lblCitadelAdminPassword;
  QLineEdit* txtCitadelAdminPassword;
  QLabel* lblCitadelGamePassword;
  QLineEdit* txtCitadelGamePassword;
  QCheckBox* chkCitadelLoop;
  QPushButton* cmdNameCitadelINI;
  QPushButton* cmdNameCitadelLog;
  QPushButton* cmdStartCitadelServer;

  // Menu
  QMenu* mnuFile;
  QAction* mnuSaveArena;
  QAction* mnuSaveCitadel;
  QAction* mnuLoadArena;
  QAction* mnuLoadCitadel;
  QAction* mnuExit;
  QAction* mnuAbout;

  // Shows the core's state in every control (signals blocked).
  void Render();

 protected:
  // Qt calls this before the watched object gets the event; returning true stops delivery there.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildPathRow(QWidget* central);
  QWidget* BuildArenaTab();
  QWidget* BuildCitadelTab();
  void BuildMenu();
  void Connect();
  void StartServer(Mode mode);
  void ShowAbout();
  QLineEdit* NumericWidget(NumericBox box) const;
  QLineEdit* TextWidget(TextBox box) const;
  QComboBox* ListWidget(ListBox list) const;

  Options options_;
  // Members are destroyed in reverse order, so core_ goes before the prompter and starter declared
  // above it. Keep that order, or the core could outlive helpers it refers to.
  std::unique_ptr<qen::Prompter> ownPrompter_;
  std::unique_ptr<ProcessStarter> ownStarter_;
  std::unique_ptr<MainForm> core_;
  // The braces null every slot, so an unfilled one reads as null; valid indexes run from 0 to
  // kNumericBoxCount - 1.
  std::array<QLineEdit*, kNumericBoxCount> numericBoxes_{};
  frmAbout* about_ = nullptr;        // made on first use, then hidden and kept
  // Can be shown repeatedly: each show clears its waiting state, restores the first text and
  // restarts the timer.
  frmShutDown* shutDown_ = nullptr;
};

}  // namespace tarnhold
