/*
 * Builds the main window and ties its widgets to a MainForm, which holds the state behind them. A
 * user's action goes through a signal to core_ or its Controls(), and Render then copies the
 * core's state back, so the widgets show what the core made of the input. Render blocks signals
 * where its own writes would otherwise come back as user actions. The order of construction
 * matters: prompter and starter before the core, widgets and menu before Connect, and Startup
 * before the first Render. Starting a server adds a modal notice, with a timer that polls the
 * start while it shows.
 */
#include "frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "StylePictures.h"
#include "NumericText.h"
#include "ProgramIcon.h"
#include "SystemProcessStarter.h"
#include "QtPrompter.h"
#include "Twips.h"
#include "UpDownControl.h"
#include "frmAbout.h"
#include "frmShutDown.h"

namespace tarnhold {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The caption of a control's label, as its accessible name.
QString AccessibleFrom(const QString& caption) {
  // "Number of Kills to Win:" is read out without its colon, and the "&" that marks a shortcut
  // letter goes too. The colon is tested before the question mark, so a caption ending in "?:"
  // loses both.
  QString name = caption;
  name.remove(QLatin1Char('&'));
  if (name.endsWith(QLatin1Char(':'))) name.chop(1);
  if (name.endsWith(QLatin1Char('?'))) name.chop(1);
  return name;
}

const char* kFrameRateTip =
    "To run a client and a dedicated server simultaneously, you must set this value greater than 0";

// One row of a tab: the caption label at the left, the control at the right.
class RowBuilder {
 public:
  // The page becomes the parent of what the builder makes, and the caller hands the grid to the
  // page's layout, so the builder itself can be a local that ends with the function.
  RowBuilder(QWidget* page, QGridLayout* grid) : page_(page), grid_(grid) {}

  // The label is not in the grid yet; Add places a caption, UpDownField a value label.
  QLabel* Label(const char* name, const QString& caption) {
    auto* label = new QLabel(caption, page_);
    label->setObjectName(QLatin1String(name));
    return label;
  }

  // Adds label and control (or a row of widgets) as the next row.
  void Add(QLabel* label, QWidget* control, QWidget* field = nullptr) {
    // Rows appear in the order of the calls. When a holder is passed as field, it fills the cell,
    // while the buddy and the accessible name still go to the control inside, the one that takes
    // the focus.
    grid_->addWidget(label, row_, 0);
    grid_->addWidget(field ? field : control, row_, 1);
    label->setBuddy(control);
    control->setAccessibleName(AccessibleFrom(label->text()));
    ++row_;
  }

  QLineEdit* Edit(const char* name, int maxLength, const char* tip) {
    auto* edit = new QLineEdit(page_);
    edit->setObjectName(QLatin1String(name));
    // With 0 the box keeps QLineEdit's own limit of 32767 characters.
    if (maxLength > 0) edit->setMaxLength(maxLength);
    if (tip) edit->setToolTip(QString::fromUtf8(tip));
    return edit;
  }

  QComboBox* Combo(const char* name, const char* tip) {
    auto* combo = new QComboBox(page_);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(false);  // a drop-down list: no typing
    // The width follows the twelve characters set below and not the longest entry, so a long map
    // name put in later by Render does not ask for more room in a window of fixed size.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(12);
    if (tip) combo->setToolTip(QString::fromUtf8(tip));
    return combo;
  }

  // A narrow box at the left of its cell.
  QWidget* Narrow(QWidget* control, int widthTwips) {
    // The fixed width sits on the control and the stretch takes the rest of the cell. Without
    // margins the box lines up with those that fill their cells directly.
    control->setFixedWidth(qen::TwipsToPixels(widthTwips));
    auto* holder = new QWidget(page_);
    auto* h = new QHBoxLayout(holder);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(control);
    h->addStretch();
    return holder;
  }

  // The value label and the up-down beside it.
  QWidget* UpDownField(QLabel* value, UpDownControl* upDown) {
    auto* holder = new QWidget(page_);
    auto* h = new QHBoxLayout(holder);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    // A minimum width and right alignment keep the arrows in place when the number beside them
    // changes. Adding both widgets to the holder's layout also makes the holder their parent.
    value->setMinimumWidth(qen::TwipsToPixels(375));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    h->addWidget(value);
    h->addWidget(upDown);
    h->addStretch();
    return holder;
  }

 private:
  QWidget* page_;
  QGridLayout* grid_;
  int row_ = 0;
};

// The widths of the narrow boxes, in twips.
constexpr int kNumberWidth = 735;

}  // namespace

// The options have been moved into options_, so the body must read the member and not the
// parameter.
frmMain::frmMain(Options options, QWidget* parent) : QMainWindow(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Qen Server Configuration Utility"));
  // The program's icon, which the application carries when the program set it.
  if (QApplication::windowIcon().isNull()) setWindowIcon(ProgramIcon());
  // A fixed frame with a close button only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  // The Exit action and StartServer call quit without testing it, so it has to hold a function
  // from here on.
  if (!options_.quit) options_.quit = [] { QCoreApplication::quit(); };

  // Objects passed in the options are used as they are and stay with the caller; otherwise the
  // window makes its own and keeps them in members, because the core goes on using them after this
  // constructor returns.
  qen::Prompter* prompter = options_.prompter;
  if (prompter == nullptr) {
    ownPrompter_ = std::make_unique<qen::QtPrompter>(this, qen::FolderDialogVariant::Tarnhold);
    prompter = ownPrompter_.get();
  }
  ProcessStarter* starter = options_.starter;
  if (starter == nullptr) {
    ownStarter_ = std::make_unique<SystemProcessStarter>();
    starter = ownStarter_.get();
  }
  core_ = std::make_unique<MainForm>(*prompter, *starter, options_.programFolder);

  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("centralWidget"));
  auto* layout = new QVBoxLayout(central);
  // Creates the three widgets that the row below lays out, so it has to run first.
  BuildPathRow(central);
  auto* top = new QHBoxLayout;
  top->addWidget(lblQENPath);
  top->addWidget(txtQenPath, 1);
  top->addWidget(cmdGetPath);
  layout->addLayout(top);
  tabMain = new QTabWidget(central);
  tabMain->setObjectName(QStringLiteral("tabMain"));
  // The order of these calls gives the tab indexes, Arena 0 and Citadel 1. Connect passes the
  // index to SelectTab and Render compares it with CurrentTab, so the core has to count the tabs
  // the same way.
  tabMain->addTab(BuildArenaTab(), tr("Arena"));
  tabMain->addTab(BuildCitadelTab(), tr("Citadel"));
  tabMain->setAccessibleName(tr("Server mode"));
  layout->addWidget(tabMain, 1);
  setCentralWidget(central);
  BuildMenu();
  // Needs every widget and menu action to exist, since it connects them through their member
  // pointers.
  Connect();

  // Startup prepares the core's state and Render shows it for the first time. Both come before the
  // sizing below, because the size hint depends on what the labels hold.
  core_->Startup();
  Render();

  // The design size (a little less than the frame's), or more when the
  // default font needs more room.
  setFixedSize(qen::TwipsSize(5775 - 120, 8865 - 570).expandedTo(sizeHint()));
  // Subtracting the window's own centre gives its top left corner: in a free area of 1920 by 1040
  // at the origin, a window of 380 by 560 goes to 770, 240.
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

// Defined here, where the types behind the unique_ptr members are complete, as deleting them
// requires.
frmMain::~frmMain() = default;

void frmMain::BuildPathRow(QWidget* central) {
  lblQENPath = new QLabel(tr("Qen Path:"), central);
  lblQENPath->setObjectName(QStringLiteral("lblQENPath"));
  txtQenPath = new QLineEdit(central);
  txtQenPath->setObjectName(QStringLiteral("txtQenPath"));
  // The same 255 as the width of the folder field in the saved records.
  txtQenPath->setMaxLength(255);
  txtQenPath->setToolTip(tr("Enter the path to your Quendral directory here"));
  txtQenPath->setAccessibleName(tr("Qen Path"));
  lblQENPath->setBuddy(txtQenPath);
  cmdGetPath = new QPushButton(QStringLiteral(".."), central);
  cmdGetPath->setObjectName(QStringLiteral("cmdGetPath"));
  cmdGetPath->setToolTip(tr("Browse for your Quendral directory"));
  cmdGetPath->setAccessibleName(tr("Browse for your Quendral directory"));
  const int side = qen::TwipsToPixels(315);
  // Half the button's natural width is enough for two dots, but not less than 315 twips; the
  // height follows the text box so that the row lines up.
  cmdGetPath->setFixedSize(qMax(side, cmdGetPath->sizeHint().width() / 2), txtQenPath->sizeHint().height());
}

// Makes the Arena page and stores its widgets in members. The page has no parent until addTab
// takes it, and the boxes and lists stay empty until Render fills them. No signal is connected
// here.
QWidget* frmMain::BuildArenaTab() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("tabArena"));
  auto* grid = new QGridLayout;
  RowBuilder rows(page, grid);

  lblArenaServerName = rows.Label("lblArenaServerName", tr("Server Name:"));
  txtArenaServerName = rows.Edit("txtArenaServerName", 0, "Set the name of your server");
  txtArenaServerName->setMaxLength(32767);  // no limit of its own
  rows.Add(lblArenaServerName, txtArenaServerName);
  lblArenaSelectMap = rows.Label("lblArenaSelectMap", tr("Select Map:"));
  cboArenaSelectMap = rows.Combo("cboArenaSelectMap", "Choose map");
  rows.Add(lblArenaSelectMap, cboArenaSelectMap);
  lblArenaKillsToWin = rows.Label("lblArenaKillsToWin", tr("Number of Kills to Win:"));
  // The limit counts characters and holds for pasted text too: three allow numbers up to 999, the
  // two of the boxes below up to 99.
  txtArenaKillsToWin = rows.Edit("txtArenaKillsToWin", 3, "Specify the number of kills that will end the game");
  rows.Add(lblArenaKillsToWin, txtArenaKillsToWin, rows.Narrow(txtArenaKillsToWin, kNumberWidth));
  lblArenaTimeLimit = rows.Label("lblArenaTimeLimit", tr("Time Limit:"));
  txtArenaTimeLimit = rows.Edit("txtArenaTimeLimit", 2, "Set the time limit for the game");
  rows.Add(lblArenaTimeLimit, txtArenaTimeLimit, rows.Narrow(txtArenaTimeLimit, kNumberWidth));
  lblCycleArenaLevels = rows.Label("lblCycleArenaLevels", tr("Cycle Arena Levels:"));
  cboCycleArenaLevels = rows.Combo("cboCycleArenaLevels", "Specify whether to cycle between Arena levels");
  rows.Add(lblCycleArenaLevels, cboCycleArenaLevels);
  lblArenaPlayerCountLimit = rows.Label("lblArenaPlayerCountLimit", tr("Player Count Limit:"));
  txtArenaPlayerCountLimit =
      rows.Edit("txtArenaPlayerCountLimit", 2, "Change the maximum number of players allowed in the game");
  rows.Add(lblArenaPlayerCountLimit, txtArenaPlayerCountLimit, rows.Narrow(txtArenaPlayerCountLimit, kNumberWidth));
  lblArenaMaxClientFrameRate = rows.Label("lblArenaMaxClientFrameRate", tr("Max Client Frame Rate:"));
  txtArenaMaxClientFrameRate = rows.Edit("txtArenaMaxClientFrameRate", 2, kFrameRateTip);
  rows.Add(lblArenaMaxClientFrameRate, txtArenaMaxClientFrameRate,
           rows.Narrow(txtArenaMaxClientFrameRate, kNumberWidth));
  lblArenaAdminPassword = rows.Label("lblArenaAdminPassword", tr("Admin Password:"));
  // 25 is also the width of the password fields in the saved records.
  txtArenaAdminPassword = rows.Edit("txtArenaAdminPassword", 25, "Set password for remote admin privileges");
  rows.Add(lblArenaAdminPassword, txtArenaAdminPassword);
  lblArenaGamePassword = rows.Label("lblArenaGamePassword", tr("Game Password:"));
  txtArenaGamePassword = rows.Edit("txtArenaGamePassword", 25, "Set password for restricted access to server");
  rows.Add(lblArenaGamePassword, txtArenaGamePassword);

  chkArenaLoop = new QCheckBox(tr("Loop Server?"), page);
  chkArenaLoop->setObjectName(QStringLiteral("chkArenaLoop"));
  chkArenaLoop->setToolTip(tr("Check here if you want the server to restart if it crashes"));
  cmdNameArenaINI = new QPushButton(tr("Name INI File"), page);
  cmdNameArenaINI->setObjectName(QStringLiteral("cmdNameArenaINI"));
  cmdNameArenaINI->setToolTip(
      tr("Allows you to enter a name for the ini file, if you do not specify, it will default to Arena.ini"));
  cmdNameArenaLog = new QPushButton(tr("Name log File"), page);
  cmdNameArenaLog->setObjectName(QStringLiteral("cmdNameArenaLog"));
  cmdStartArenaServer = new QPushButton(tr("Start Arena Server!"), page);
  cmdStartArenaServer->setObjectName(QStringLiteral("cmdStartArenaServer"));
  cmdStartArenaServer->setToolTip(tr("Launch a dedicated Arena server now"));

  // Connect and Render reach the numeric boxes by their enum value. NumericWidget returns the
  // entry unchecked, so a new NumericBox needs its line here or in BuildCitadelTab, or Connect
  // would use a pointer that was not set.
  numericBoxes_[static_cast<int>(NumericBox::ArenaKillsToWin)] = txtArenaKillsToWin;
  numericBoxes_[static_cast<int>(NumericBox::ArenaTimeLimit)] = txtArenaTimeLimit;
  numericBoxes_[static_cast<int>(NumericBox::ArenaPlayerCountLimit)] = txtArenaPlayerCountLimit;
  numericBoxes_[static_cast<int>(NumericBox::ArenaMaxClientFrameRate)] = txtArenaMaxClientFrameRate;

  auto* layout = new QVBoxLayout(page);
  layout->addLayout(grid);
  // Takes the spare height, so the rows stay at the top and the line and buttons at the bottom.
  // The Arena tab has fewer rows than the Citadel tab, and both share one size.
  layout->addStretch(1);
  auto* line = new QFrame(page);
  line->setObjectName(QStringLiteral("linArena"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  layout->addWidget(line);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(chkArenaLoop);
  bottom->addStretch(1);
  bottom->addWidget(cmdNameArenaINI);
  bottom->addWidget(cmdNameArenaLog);
  bottom->addWidget(cmdStartArenaServer);
  layout->addLayout(bottom);
  return page;
}

// Follows the pattern of BuildArenaTab, with three up-downs and the team settings added. Time
// limit, kills, player limit, frame rate and passwords have a box on each tab but one field each
// in ServerSettings, so a change to such a row usually belongs in both functions.
QWidget* frmMain::BuildCitadelTab() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("tabCitadel"));
  auto* grid = new QGridLayout;
  RowBuilder rows(page, grid);

  lblCitadelServerName = rows.Label("lblCitadelServerName", tr("Server Name:"));
  txtCitadelServerName = rows.Edit("txtCitadelServerName", 50, "Set the name of your server");
  rows.Add(lblCitadelServerName, txtCitadelServerName);

  lblNumberOfCitadels = rows.Label("lblNumberOfCitadels", tr("Number of Citadels:"));
  // Starts empty; Render writes the core's ResultLabel text into it after each step.
  lblResultNumberOfCitadels = rows.Label("lblResultNumberOfCitadels", QString());
  updNumberOfCitadels = new UpDownControl(page);
  updNumberOfCitadels->setObjectName(QStringLiteral("updNumberOfCitadels"));
  updNumberOfCitadels->setToolTip(tr("Choose number of citadels"));
  lblResultNumberOfCitadels->setToolTip(tr("Choose number of citadels"));
  // The up-down is passed as the control because it takes the focus; the number beside it is a
  // plain label.
  rows.Add(lblNumberOfCitadels, updNumberOfCitadels, rows.UpDownField(lblResultNumberOfCitadels, updNumberOfCitadels));

  lblCitadelSelectMap = rows.Label("lblCitadelSelectMap", tr("Select Map:"));
  cboCitadelSelectMap = rows.Combo("cboCitadelSelectMap", "Choose map");
  rows.Add(lblCitadelSelectMap, cboCitadelSelectMap);
  lblCitadelTimeLimit = rows.Label("lblCitadelTimeLimit", tr("Time Limit:"));
  txtCitadelTimeLimit = rows.Edit("txtCitadelTimeLimit", 2, "Set the time limit for the game");
  rows.Add(lblCitadelTimeLimit, txtCitadelTimeLimit, rows.Narrow(txtCitadelTimeLimit, kNumberWidth));
  lblCycleCitadelLevels = rows.Label("lblCycleCitadelLevels", tr("Cycle Citadel Levels:"));
  cboCycleCitadelLevels = rows.Combo("cboCycleCitadelLevels", "Specify whether to cycle between Citadel levels");
  rows.Add(lblCycleCitadelLevels, cboCycleCitadelLevels);
  lblCitadelKillsToWin = rows.Label("lblCitadelKillsToWin", tr("Number of Kills to Win:"));
  txtCitadelKillsToWin = rows.Edit("txtCitadelKillsToWin", 3, "Specify the number of kills that will end the game");
  rows.Add(lblCitadelKillsToWin, txtCitadelKillsToWin, rows.Narrow(txtCitadelKillsToWin, kNumberWidth));

  lblSealsToWin = rows.Label("lblSealsToWin", tr("Number of Seals to Win:"));
  lblResultSealsToWin = rows.Label("lblResultSealsToWin", QString());
  updSealsToWin = new UpDownControl(page);
  updSealsToWin->setObjectName(QStringLiteral("updSealsToWin"));
  rows.Add(lblSealsToWin, updSealsToWin, rows.UpDownField(lblResultSealsToWin, updSealsToWin));
  lblSealsPerCitadel = rows.Label("lblSealsPerCitadel", tr("Seals Per Citadel:"));
  lblResultSealsPerCitadel = rows.Label("lblResultSealsPerCitadel", QString());
  updSealsPerCitadel = new UpDownControl(page);
  updSealsPerCitadel->setObjectName(QStringLiteral("updSealsPerCitadel"));
  rows.Add(lblSealsPerCitadel, updSealsPerCitadel, rows.UpDownField(lblResultSealsPerCitadel, updSealsPerCitadel));

  lblAutoTeamSelection = rows.Label("lblAutoTeamSelection", tr("Automatic Team Selection:"));
  cboAutoTeamSelection = rows.Combo("cboAutoTeamSelection", nullptr);
  rows.Add(lblAutoTeamSelection, cboAutoTeamSelection);
  lblcitadelPlayerCountLimit = rows.Label("lblcitadelPlayerCountLimit", tr("Player Count Limit:"));
  txtCitadelPlayerCountLimit = rows.Edit("txtCitadelPlayerCountLimit", 2, nullptr);
  rows.Add(lblcitadelPlayerCountLimit, txtCitadelPlayerCountLimit,
           rows.Narrow(txtCitadelPlayerCountLimit, kNumberWidth));
  lblMaxTeamSize = rows.Label("lblMaxTeamSize", tr("Maximum Team Size:"));
  // One character, so 9 is the largest team size that can be entered.
  txtMaxTeamSize = rows.Edit("txtMaxTeamSize", 1, nullptr);
  rows.Add(lblMaxTeamSize, txtMaxTeamSize, rows.Narrow(txtMaxTeamSize, kNumberWidth));
  lblCitadelMaxClientFrameRate = rows.Label("lblCitadelMaxClientFrameRate", tr("Max Client Frame Rate:"));
  txtCitadelMaxClientFrameRate = rows.Edit("txtCitadelMaxClientFrameRate", 2, kFrameRateTip);
  rows.Add(lblCitadelMaxClientFrameRate, txtCitadelMaxClientFrameRate,
           rows.Narrow(txtCitadelMaxClientFrameRate, kNumberWidth));
  lblCitadelAdminPassword = rows.Label("lblCitadelAdminPassword", tr("Admin Password:"));
  txtCitadelAdminPassword = rows.Edit("txtCitadelAdminPassword", 25, "Set password for remote admin privileges");
  rows.Add(lblCitadelAdminPassword, txtCitadelAdminPassword);
  lblCitadelGamePassword = rows.Label("lblCitadelGamePassword", tr("Game Password:"));
  txtCitadelGamePassword = rows.Edit("txtCitadelGamePassword", 25, "Set password for restricted access to server");
  rows.Add(lblCitadelGamePassword, txtCitadelGamePassword);

  chkCitadelLoop = new QCheckBox(tr("Loop Server?"), page);
  chkCitadelLoop->setObjectName(QStringLiteral("chkCitadelLoop"));
  chkCitadelLoop->setToolTip(tr("Check here if you want the server to restart if it crashes"));
  cmdNameCitadelINI = new QPushButton(tr("Name INI File"), page);
  cmdNameCitadelINI->setObjectName(QStringLiteral("cmdNameCitadelINI"));
  cmdNameCitadelINI->setToolTip(
      tr("Allows you to enter a name for the ini file, if you do not specify, it will default to Citadel.ini"));
  cmdNameCitadelLog = new QPushButton(tr("Name log File"), page);
  cmdNameCitadelLog->setObjectName(QStringLiteral("cmdNameCitadelLog"));
  cmdStartCitadelServer = new QPushButton(tr("Start Citadel Server!"), page);
  cmdStartCitadelServer->setObjectName(QStringLiteral("cmdStartCitadelServer"));
  cmdStartCitadelServer->setToolTip(tr("Launch a dedicated Citadel server now"));

  // The Citadel half of the table that BuildArenaTab began. Both halves must be filled before
  // Connect runs.
  numericBoxes_[static_cast<int>(NumericBox::CitadelTimeLimit)] = txtCitadelTimeLimit;
  numericBoxes_[static_cast<int>(NumericBox::CitadelKillsToWin)] = txtCitadelKillsToWin;
  numericBoxes_[static_cast<int>(NumericBox::CitadelPlayerCountLimit)] = txtCitadelPlayerCountLimit;
  numericBoxes_[static_cast<int>(NumericBox::MaxTeamSize)] = txtMaxTeamSize;
  numericBoxes_[static_cast<int>(NumericBox::CitadelMaxClientFrameRate)] = txtCitadelMaxClientFrameRate;

  auto* layout = new QVBoxLayout(page);
  layout->addLayout(grid);
  layout->addStretch(1);
  auto* line = new QFrame(page);
  line->setObjectName(QStringLiteral("linCitadel"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  layout->addWidget(line);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(chkCitadelLoop);
  bottom->addStretch(1);
  bottom->addWidget(cmdNameCitadelINI);
  bottom->addWidget(cmdNameCitadelLog);
  bottom->addWidget(cmdStartCitadelServer);
  layout->addLayout(bottom);
  return page;
}

void frmMain::BuildMenu() {
  mnuFile = qen::MakeMenuBar(*this)->addMenu(tr("&File"));
  mnuFile->setObjectName(QStringLiteral("mnuFile"));
  // The window is the parent and so the owner of each action; adding an action to a menu does not
  // change that.
  auto action = [this](const char* name, const QString& text) {
    auto* a = new QAction(text, this);
    a->setObjectName(QLatin1String(name));
    return a;
  };
  mnuSaveArena = action("mnuSaveArena", tr("Save Arena Config"));
  mnuSaveCitadel = action("mnuSaveCitadel", tr("Save Citadel Config"));
  mnuLoadArena = action("mnuLoadArena", tr("Load Arena Config"));
  mnuLoadCitadel = action("mnuLoadCitadel", tr("Load Citadel Config"));
  mnuExit = action("mnuExit", tr("E&xit"));
  mnuFile->addAction(mnuSaveArena);
  mnuFile->addAction(mnuSaveCitadel);
  mnuFile->addSeparator();
  mnuFile->addAction(mnuLoadArena);
  mnuFile->addAction(mnuLoadCitadel);
  mnuFile->addSeparator();
  mnuFile->addAction(mnuExit);
  // "&About" sits on the menu bar itself and opens the box at once.
  mnuAbout = action("mnuAbout", tr("&About"));
  menuBar()->addAction(mnuAbout);
}

QLineEdit* frmMain::NumericWidget(NumericBox box) const { return numericBoxes_[static_cast<int>(box)]; }

// Connect and Render use the result without a test, so each value from 0 up to kTextBoxCount needs
// a case. The nullptr at the end is reached just for a value without one.
QLineEdit* frmMain::TextWidget(TextBox box) const {
  switch (box) {
    case TextBox::QenPath:
      return txtQenPath;
    case TextBox::ArenaServerName:
      return txtArenaServerName;
    case TextBox::CitadelServerName:
      return txtCitadelServerName;
    case TextBox::ArenaAdminPassword:
      return txtArenaAdminPassword;
    case TextBox::ArenaGamePassword:
      return txtArenaGamePassword;
    case TextBox::CitadelAdminPassword:
      return txtCitadelAdminPassword;
    case TextBox::CitadelGamePassword:
      return txtCitadelGamePassword;
  }
  return nullptr;
}

// Bound by the same rule as TextWidget: a list without a case here would give Connect a null
// sender.
QComboBox* frmMain::ListWidget(ListBox list) const {
  switch (list) {
    case ListBox::ArenaSelectMap:
      return cboArenaSelectMap;
    case ListBox::CitadelSelectMap:
      return cboCitadelSelectMap;
    case ListBox::CycleArenaLevels:
      return cboCycleArenaLevels;
    case ListBox::CycleCitadelLevels:
      return cboCycleCitadelLevels;
    case ListBox::AutoTeamSelection:
      return cboAutoTeamSelection;
  }
  return nullptr;
}

void frmMain::Connect() {
  // Password mode changes what is drawn, not what text() returns, so Render can still compare the
  // box with the core's text.
  for (QLineEdit* password :
       {txtArenaAdminPassword, txtArenaGamePassword, txtCitadelAdminPassword, txtCitadelGamePassword}) {
    password->setEchoMode(QLineEdit::Password);
  }
  // The casts in these loops need enum values that run from 0 without gaps.
  for (int i = 0; i < kTextBoxCount; ++i) {
    const auto box = static_cast<TextBox>(i);
    // textEdited reports the user's changes but not setText, so Render cannot set off this
    // handler. The box is captured by value, since the loop variable is gone when the signal
    // comes.
    connect(TextWidget(box), &QLineEdit::textEdited, this, [this, box](const QString& text) {
      core_->Controls().SetText(box, text.toStdString());
      Render();
    });
  }
  for (int i = 0; i < kNumericBoxCount; ++i) {
    const auto box = static_cast<NumericBox>(i);
    QLineEdit* edit = NumericWidget(box);
    // The filter sees each key press before the box does, which lets eventFilter drop characters
    // that do not belong in a number.
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, [this, box](const QString& text) {
      // Pasted text does not pass the filter as single characters, so the core can receive text
      // that is no number. Render then shows what the core holds.
      core_->Controls().SetNumericText(box, text.toStdString());
      Render();
    });
  }
  for (int i = 0; i < kListBoxCount; ++i) {
    const auto list = static_cast<ListBox>(i);
    // qOverload picks the int form where Qt offers several. This signal also fires when code
    // changes the list, which is why Render blocks it; an index of -1 means that no entry is
    // selected.
    connect(ListWidget(list), qOverload<int>(&QComboBox::currentIndexChanged), this, [this, list](int index) {
      core_->Controls().SelectListEntry(list, index);
      Render();
    });
  }
  // toggled fires for setChecked as well as for a click, so Render has to block the box while
  // setting it.
  connect(chkArenaLoop, &QCheckBox::toggled, this, [this](bool on) {
    core_->Controls().SetLoopChecked(Mode::Arena, on);
    Render();
  });
  connect(chkCitadelLoop, &QCheckBox::toggled, this, [this](bool on) {
    core_->Controls().SetLoopChecked(Mode::Citadel, on);
    Render();
  });
  const std::pair<UpDownControl*, UpDown> upDowns[] = {{updNumberOfCitadels, UpDown::NumberOfCitadels},
                                                       {updSealsToWin, UpDown::SealsToWin},
                                                       {updSealsPerCitadel, UpDown::SealsPerCitadel}};
  for (const auto& [control, which] : upDowns) {
    // Not every compiler lets a lambda capture a structured binding, so a plain copy is captured.
    const UpDown u = which;
    connect(control, &UpDownControl::steppedUp, this, [this, u] {
      // The control does not change its own number; it moves when Render passes on the core's new
      // state. Render refreshes all three up-downs, since the allowed seals per citadel depend on
      // the other two values.
      core_->Controls().SpinUp(u);
      Render();
    });
    connect(control, &UpDownControl::steppedDown, this, [this, u] {
      core_->Controls().SpinDown(u);
      Render();
    });
  }
  connect(tabMain, &QTabWidget::currentChanged, this, [this](int index) {
    // Keys typed right after a switch go to the tab bar, where the arrows change tabs, and not
    // into a box on the page.
    tabMain->tabBar()->setFocus();
    core_->Controls().SelectTab(index);
    Render();
  });

  connect(cmdGetPath, &QPushButton::clicked, this, [this] {
    // The chosen folder reaches the path box through Render, like every other text.
    core_->Browse();
    Render();
  });
  // No Render follows, because the profile and log names appear in no widget of this window.
  connect(cmdNameArenaINI, &QPushButton::clicked, this, [this] { core_->NameIniFile(Mode::Arena); });
  connect(cmdNameArenaLog, &QPushButton::clicked, this, [this] { core_->NameLogFile(Mode::Arena); });
  connect(cmdNameCitadelINI, &QPushButton::clicked, this, [this] { core_->NameIniFile(Mode::Citadel); });
  connect(cmdNameCitadelLog, &QPushButton::clicked, this, [this] { core_->NameLogFile(Mode::Citadel); });
  connect(cmdStartArenaServer, &QPushButton::clicked, this, [this] { StartServer(Mode::Arena); });
  connect(cmdStartCitadelServer, &QPushButton::clicked, this, [this] { StartServer(Mode::Citadel); });

  connect(mnuSaveArena, &QAction::triggered, this, [this] { core_->SaveArenaCommand(); });
  connect(mnuSaveCitadel, &QAction::triggered, this, [this] { core_->SaveCitadelCommand(); });
  connect(mnuLoadArena, &QAction::triggered, this, [this] {
    // A loaded configuration can change widgets all over the window, so Render must follow;
    // without it they would go on showing the old values.
    core_->LoadArenaCommand();
    Render();
  });
  connect(mnuLoadCitadel, &QAction::triggered, this, [this] {
    core_->LoadCitadelCommand();
    Render();
  });
  connect(mnuExit, &QAction::triggered, this, [this] { options_.quit(); });
  connect(mnuAbout, &QAction::triggered, this, &frmMain::ShowAbout);
}

// Drops printable characters that IsNumericKey refuses. Installed on the numeric boxes only, so
// other text boxes take any character.
bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Combinations such as Ctrl+V go through, or copying and pasting by keyboard would stop
    // working in these boxes. Backspace goes through as well: its text is a control character,
    // which isPrint refuses.
    const bool shortcut = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
    // Characters only: editing and moving keys (Delete, arrows, Tab) pass.
    if (!shortcut && !text.isEmpty() && text.at(0).isPrint() && !IsNumericKey(text.at(0).unicode())) {
      return true;  // swallowed
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// Copies in one direction, from the core to the widgets, and can run after any action however
// little it changed. A new widget that shows core state needs its part here, or it keeps its old
// content.
void frmMain::Render() {
  auto showText = [](QLineEdit* edit, const std::string& value) {
    const QString text = Q(value);
    // Setting the same text again would clear the selection and the undo history at each
    // keystroke, so an unchanged box is left alone.
    if (edit->text() == text) return;
    const QSignalBlocker block(edit);
    // setText moves the cursor to the end, so its place is kept and cut to the new length: at
    // position 4 in a text that shrinks to three characters it lands at 3.
    const int cursor = edit->cursorPosition();
    edit->setText(text);
    edit->setCursorPosition(qMin(cursor, static_cast<int>(text.size())));
  };
  for (int i = 0; i < kTextBoxCount; ++i) showText(TextWidget(static_cast<TextBox>(i)), core_->Controls().Text(static_cast<TextBox>(i)));
  for (int i = 0; i < kNumericBoxCount; ++i) {
    showText(NumericWidget(static_cast<NumericBox>(i)), core_->Controls().NumericText(static_cast<NumericBox>(i)));
  }
  for (int i = 0; i < kListBoxCount; ++i) {
    QComboBox* combo = ListWidget(static_cast<ListBox>(i));
    const ListState& state = core_->Controls().List(static_cast<ListBox>(i));
    // Must stand before the list is touched: clear, addItems and setCurrentIndex would each report
    // a new index, and the handler would store it in the core and call Render again in the middle
    // of this one.
    const QSignalBlocker block(combo);
    QStringList items;
    for (const std::string& item : state.items) items << Q(item);
    // The list is rebuilt only if its entries differ. The counts are compared first, which keeps
    // items[k] within bounds, and the loop ends at the first difference.
    bool same = combo->count() == items.size();
    for (int k = 0; same && k < combo->count(); ++k) same = combo->itemText(k) == items[k];
    if (!same) {
      combo->clear();
      combo->addItems(items);
    }
    // Comes after the refill, because adding entries to an empty list selects the first one.
    combo->setCurrentIndex(state.index);
  }
  const std::tuple<UpDown, UpDownControl*, QLabel*> upDowns[] = {
      {UpDown::NumberOfCitadels, updNumberOfCitadels, lblResultNumberOfCitadels},
      {UpDown::SealsToWin, updSealsToWin, lblResultSealsToWin},
      {UpDown::SealsPerCitadel, updSealsPerCitadel, lblResultSealsPerCitadel}};
  for (const auto& [which, control, label] : upDowns) {
    const UpDownState& state = core_->Controls().UpDownOf(which);
    // No blocker is needed here: setting the range or the value of an UpDownControl sends no step
    // signal.
    control->setRange(state.min, state.max);
    control->setValue(state.value);
    label->setText(Q(core_->Controls().ResultLabel(which)));
  }
  for (auto [box, mode] : {std::pair{chkArenaLoop, Mode::Arena}, std::pair{chkCitadelLoop, Mode::Citadel}}) {
    const QSignalBlocker block(box);
    box->setChecked(core_->Controls().LoopChecked(mode));
  }
  // With its signal let through, setCurrentIndex would run the tab handler, which moves the focus
  // and calls SelectTab for a change that came from the core.
  if (tabMain->currentIndex() != core_->Controls().CurrentTab()) {
    const QSignalBlocker block(tabMain);
    tabMain->setCurrentIndex(core_->Controls().CurrentTab());
  }
}

// Starts the mode's server and closes Tarnhold once it runs. There are three ways to stay open:
// the core does not start it, the start fails while the notice shows, or the user stops waiting.
void frmMain::StartServer(Mode mode) {
  const bool started = core_->StartServer(mode);
  // Runs even when the start was refused, so that changes the core made on the way are shown.
  Render();
  if (!started) return;
  // Made on the first start and kept as a child of the window. Later starts use the same notice,
  // so the interval is set anew each time.
  if (!shutDown_) shutDown_ = new frmShutDown(this);
  shutDown_->timShutDown->setInterval(options_.shutDownMilliseconds);
  // While the notice shows, a look at the start now and then: a start that
  // has failed closes the notice, and Tarnhold stays open to say what failed.
  // When the notice's time is up before the server is seen running, the
  // notice stays until it is (or the start fails, or the user stops waiting).
  shutDown_->serverSeenRunning = [this] { return core_->LookAtStart() == StartState::Running; };
  // A local timer is enough: exec() below runs its own event loop, in which the timer fires, and
  // the function does not return before the notice closes.
  QTimer watch;
  watch.setInterval(100);
  // With the notice as context, the connection ends if the notice is destroyed.
  connect(&watch, &QTimer::timeout, shutDown_, [this] {
    const StartState state = core_->LookAtStart();
    // Ends exec() with Rejected, the same result as when the user stops waiting, so the result
    // alone does not tell the two apart.
    if (state == StartState::Failed) shutDown_->done(QDialog::Rejected);
    if (state == StartState::Running) shutDown_->ServerRuns();
  });
  watch.start();
  // Waits here until the notice closes, while the window's events and the timer go on being
  // handled.
  const int shown = shutDown_->exec();
  // Both timers stop before the outcome is judged, so no late tick acts on a notice that has
  // closed.
  watch.stop();
  shutDown_->timShutDown->stop();
  // A fresh look, since the start may have changed after the last tick. Failure is tested before
  // the dialog's result because a failed start also gives Rejected; in the other order the user
  // would not be told.
  const StartState state = core_->LookAtStart();
  if (state == StartState::Failed) {
    core_->TellStartFailure();
    return;
  }
  // Stopped waiting: the start goes on without Tarnhold watching it, and
  // Tarnhold stays open.
  if (shown == QDialog::Rejected) return;
  // Reached when the notice ended without being rejected and the start has not failed.
  options_.quit();
}

void frmMain::ShowAbout() {
  // Built on first use and then reused. Its OK button just hides it, and as a child of the window
  // it is deleted along with it.
  if (!about_) about_ = new frmAbout(this);
  about_->exec();
}

}  // namespace tarnhold
