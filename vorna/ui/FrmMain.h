#pragma once
// VORNA's main window. It builds the controls, renders the state the core
// keeps for them and forwards the user's actions to the core's operations.
#include <QByteArray>
#include <QHash>
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "ElidingLabel.h"
#include "keys/KeyFinder.h"
#include "model/GameFolder.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace qen {
class Prompter;
}
namespace vorna {
class MainForm;
class StartUpAhead;
struct FormState;
struct Revisions;
struct SlotButton;
}  // namespace vorna

namespace vorna::ui {
class ArtifactListWidget;
class ArtifactPictures;
class SlotButtonWidget;
class TabPage;
}  // namespace vorna::ui

class frmAbout;
class frmAddArtifact;
class frmDeleteArtifact;

class frmMain : public QMainWindow {
  Q_OBJECT

 public:
  // prompter: asks the user (the real dialogs when null). folders: where
  // VORNA.ini, Artifact.dat, Images and backups live (the program's own
  // folder for all when empty). Runs the start-up sequence.
  explicit frmMain(qen::Prompter* prompter = nullptr, vorna::OwnFolders folders = {}, QWidget* parent = nullptr);
  // The same with the start-up already begun for those folders (on its
  // second thread, while the toolkit started); null begins it here.
  frmMain(qen::Prompter* prompter, vorna::OwnFolders folders, std::unique_ptr<vorna::StartUpAhead> startUp,
          QWidget* parent = nullptr);
  ~frmMain() override;

  // Menus.
  QMenu* mnuFile = nullptr;
  QAction* mnuOpen = nullptr;
  QAction* mnuSave = nullptr;
  QAction* mnuSaveAs = nullptr;
  QAction* mnuResetHands = nullptr;
  QAction* mnuResetKeys = nullptr;
  QAction* mnuExit = nullptr;
  QAction* mnuExport = nullptr;
  QMenu* mnuOptions = nullptr;
  QAction* mnuGetPath = nullptr;
  // Shows the folder with the copies of the current game's User.ini in the
  // file manager.
  QAction* mnuOpenBackupsFolder = nullptr;
  QAction* mnuAddArtifact = nullptr;
  QAction* mnuDeleteArtifact = nullptr;
  QAction* mnuMiniInterface = nullptr;
  QAction* mnuAbout = nullptr;
  // "Find key by pressing it" (Ctrl+F on the Keys tab, and the key list's
  // context menu).
  QAction* mnuFindKey = nullptr;

  // The tab control and the hands.
  QTabWidget* tabMain = nullptr;
  QTabWidget* tabHands = nullptr;
  // cmdHand[h][i]: button i + 1 of hand h + 1 (the control arrays cmdHand1 to
  // cmdHand10); null until the hand's page is first shown (HandButton makes
  // them at once).
  std::array<std::array<vorna::ui::SlotButtonWidget*, 10>, 10> cmdHand{};

  // The Keys tab.
  QGroupBox* fraKeyBindings = nullptr;
  QTreeWidget* lstKeyBindings = nullptr;
  QLabel* lblKeyDesc = nullptr;
  QLabel* lblKeyToBind = nullptr;
  QLabel* lblBindDesc = nullptr;
  QComboBox* cboBindType = nullptr;
  QCheckBox* chkAdvanced = nullptr;
  QRadioButton* optTalkSay = nullptr;
  QRadioButton* optTalkTeamSay = nullptr;
  QLabel* lblComboType = nullptr;
  QComboBox* cboActionBind = nullptr;
  QComboBox* cboSelectHands = nullptr;
  QComboBox* cboArtifactList = nullptr;
  QLineEdit* txtTalkMessage = nullptr;
  // cmdKeyBinding[i]: artifact slot button i + 1 of the selected key.
  std::array<vorna::ui::SlotButtonWidget*, 5> cmdKeyBinding{};

  // The artifact area and the help bar.
  QGroupBox* fraArtifactDisplay = nullptr;
  QLabel* lblArtifactTitle = nullptr;
  // Shows what its box holds of a long description, the rest in its tooltip.
  vorna::ui::ElidingLabel* lblArtifactDescription = nullptr;
  // Below the description: where the shown artifact is used now.
  QLabel* lblArtifactUsage = nullptr;
  vorna::ui::ArtifactListWidget* lstArtifactList = nullptr;
  QStatusBar* barHelpBar = nullptr;
  QLabel* helpPanel = nullptr;  // the help bar's one panel, "k_Help"

  // The core behind the window: the model, the files and every control's state.
  vorna::MainForm& core() { return *core_; }
  const vorna::FormState& state() const;

  // The dialogs (About and Add Artifact are created on first use and kept;
  // Delete Artifact lives while it is open).
  frmAbout* aboutDialog() const { return about_; }
  frmAddArtifact* addArtifactDialog() const { return addArtifact_; }
  frmDeleteArtifact* deleteArtifactDialog() const { return deleteArtifact_; }

  // Shows in the widgets whatever part of the core's state changed since the
  // last call (everything the first time). Signals are blocked meanwhile, so
  // a value set here is never taken for the user's edit.
  void Render();

  // The text the help bar shows.
  QString HelpText() const;

  // The button of hand (1 to 10), slot (1 to 10), made with its page if the
  // page has not shown yet, and of key slot (1 to 5), made with the Keys tab.
  vorna::ui::SlotButtonWidget* HandButton(int hand, int slot);
  vorna::ui::SlotButtonWidget* KeySlotButton(int slot);

  // The Keys tab's controls are made when the tab is first chosen or shown;
  // this makes them now if they are not yet.
  void EnsureKeysTab();

  // Applies the layout table for the shown tab and the mini-interface setting.
  void ArrangeWindow();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildHandsTab(vorna::ui::TabPage* page);
  void BuildHandPage(int h);
  void BuildKeysTab(vorna::ui::TabPage* page);
  void BuildArtifactArea(QWidget* central);
  void BuildHelpBar();
  void FitTexts();
  void SetAccessibleNames();
  void WatchPointer(QWidget* widget, const char* controlName);
  void ConnectEvents();
  // The Keys tab's part of the above, done when its controls are made.
  void FitKeyTexts();
  void SetKeyAccessibleNames();
  void WatchKeyPointers();
  void ConnectKeyEvents();
  void PlaceKeysInFocusChain();
  void RenderHands();
  void RenderHandPage(int h);
  void RenderKeyRows();
  void RenderPanel();
  void RenderArtifacts();
  void RenderLabels();
  void RenderLayout();
  void RenderHelpBar();
  void RenderDialogs();
  void RenderSlot(vorna::ui::SlotButtonWidget* widget, const vorna::SlotButton& button,
                  const QString& accessibleName);
  // Runs one of the core's operations, then shows its effects.
  void Run(const std::function<void()>& operation);
  void OpenBackupsFolder();
  void ShowAddArtifactDialog();
  void ShowDeleteArtifactDialog();
  // Where an artifact is used (FrmMainUsage.cpp): the line below the
  // description and the artifact list's tooltips.
  void BuildArtifactUsage();
  void PlaceUsageLine();
  void RenderUsage();
  QString UsageOf(int item) const;
  // Finding a key by pressing it (FrmMainFindKey.cpp).
  void BuildFindKey();
  void StartFindKey();
  void CancelFindKey();
  // An event for the key list while finding; true when it was used up.
  bool FindKeyEvent(QObject* watched, QEvent* event);
  void EndFindKey(const vorna::KeyFinder::Outcome& outcome);

  std::unique_ptr<qen::Prompter> ownPrompter_;
  qen::Prompter* prompter_ = nullptr;
  std::string programFolder_;
  std::unique_ptr<qen::Prompter> corePrompter_;  // the core asks through it; it passes on to prompter_
  std::unique_ptr<vorna::MainForm> core_;
  std::unique_ptr<vorna::ui::ArtifactPictures> pictures_;
  std::unique_ptr<vorna::Revisions> rendered_;  // what Render() last showed
  bool renderedOnce_ = false;
  int rendering_ = 0;
  frmAbout* about_ = nullptr;
  frmAddArtifact* addArtifact_ = nullptr;
  frmDeleteArtifact* deleteArtifact_ = nullptr;
  QHash<QObject*, QByteArray> pointerNames_;  // control -> name for the help bar
  QWidget* central_ = nullptr;
  vorna::ui::TabPage* keysPage_ = nullptr;  // its controls are made on first use
  int extraHeight_ = -1;  // pixels the platform's bars need beyond the designed ones
  bool exiting_ = false;
  bool centred_ = false;
  bool keyLabelFitted_ = false;
  vorna::KeyFinder finder_;
  // The release (and, for the right button, the context menu) that follow
  // the press that found a key belong to that press.
  bool swallowRelease_ = false;
  bool swallowContextMenu_ = false;
};
