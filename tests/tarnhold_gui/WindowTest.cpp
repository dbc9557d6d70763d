// The main window: names, captions, tooltips, layout, and the wiring of
// boxes, lists, up-downs, tabs, the path row and the menus to the core.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "UpDownControl.h"
#include "WindowFixture.h"
#include "QenIdentity.h"
#include "frmAbout.h"

namespace tarnhold::test {
namespace {

// Each row is looked up by object name, so renaming a control breaks its row even when the window
// looks unchanged. The captions of the three lblResult labels are the values shown at start: 2
// citadels, 2 seals to win, 1 seal per citadel.
TEST_F(WindowTest, ControlsCarryTheirNamesCaptionsAndTooltips) {
  Open();
  EXPECT_EQ(window->objectName(), "frmMain");
  EXPECT_EQ(window->windowTitle(), "Qen Server Configuration Utility");
  EXPECT_FALSE(window->windowIcon().isNull());
  // The two null pointers mean different things. A null text leaves the caption unchecked, while a
  // null tooltip demands that the control has none.
  const struct {
    const char* name;
    const char* text;     // caption, or nullptr
    const char* tooltip;  // nullptr: none
  } controls[] = {
      {"lblQENPath", "Qen Path:", nullptr},
      {"txtQenPath", nullptr, "Enter the path to your Quendral directory here"},
      {"cmdGetPath", "..", "Browse for your Quendral directory"},
      {"lblArenaServerName", "Server Name:", nullptr},
      {"txtArenaServerName", nullptr, "Set the name of your server"},
      {"lblArenaSelectMap", "Select Map:", nullptr},
      {"cboArenaSelectMap", nullptr, "Choose map"},
      {"lblArenaKillsToWin", "Number of Kills to Win:", nullptr},
      {"txtArenaKillsToWin", nullptr, "Specify the number of kills that will end the game"},
      {"lblArenaTimeLimit", "Time Limit:", nullptr},
      {"txtArenaTimeLimit", nullptr, "Set the time limit for the game"},
      {"lblCycleArenaLevels", "Cycle Arena Levels:", nullptr},
      {"cboCycleArenaLevels", nullptr, "Specify whether to cycle between Arena levels"},
      {"lblArenaPlayerCountLimit", "Player Count Limit:", nullptr},
      {"txtArenaPlayerCountLimit", nullptr, "Change the maximum number of players allowed in the game"},
      {"lblArenaMaxClientFrameRate", "Max Client Frame Rate:", nullptr},
      {"txtArenaMaxClientFrameRate", nullptr,
       "To run a client and a dedicated server simultaneously, you must set this value greater than 0"},
      {"lblArenaAdminPassword", "Admin Password:", nullptr},
      {"txtArenaAdminPassword", nullptr, "Set password for remote admin privileges"},
      {"lblArenaGamePassword", "Game Password:", nullptr},
      {"txtArenaGamePassword", nullptr, "Set password for restricted access to server"},
      {"chkArenaLoop", "Loop Server?", "Check here if you want the server to restart if it crashes"},
      {"cmdNameArenaINI", "Name INI File",
       "Allows you to enter a name for the ini file, if you do not specify, it will default to Arena.ini"},
      {"cmdNameArenaLog", "Name log File", nullptr},
      {"cmdStartArenaServer", "Start Arena Server!", "Launch a dedicated Arena server now"},
      {"lblCitadelServerName", "Server Name:", nullptr},
      {"txtCitadelServerName", nullptr, "Set the name of your server"},
      {"lblNumberOfCitadels", "Number of Citadels:", nullptr},
      {"updNumberOfCitadels", nullptr, "Choose number of citadels"},
      {"lblResultNumberOfCitadels", "2", "Choose number of citadels"},
      {"lblCitadelSelectMap", "Select Map:", nullptr},
      {"cboCitadelSelectMap", nullptr, "Choose map"},
      {"lblCitadelTimeLimit", "Time Limit:", nullptr},
      {"lblCycleCitadelLevels", "Cycle Citadel Levels:", nullptr},
      {"cboCycleCitadelLevels", nullptr, "Specify whether to cycle between Citadel levels"},
      {"lblCitadelKillsToWin", "Number of Kills to Win:", nullptr},
      {"lblSealsToWin", "Number of Seals to Win:", nullptr},
      {"lblResultSealsToWin", "2", nullptr},
      {"updSealsToWin", nullptr, nullptr},
      {"lblSealsPerCitadel", "Seals Per Citadel:", nullptr},
      {"lblResultSealsPerCitadel", "1", nullptr},
      {"updSealsPerCitadel", nullptr, nullptr},
      {"lblAutoTeamSelection", "Automatic Team Selection:", nullptr},
      {"cboAutoTeamSelection", nullptr, nullptr},
      {"lblcitadelPlayerCountLimit", "Player Count Limit:", nullptr},
      {"txtCitadelPlayerCountLimit", nullptr, nullptr},
      {"lblMaxTeamSize", "Maximum Team Size:", nullptr},
      {"txtMaxTeamSize", nullptr, nullptr},
      {"lblCitadelMaxClientFrameRate", "Max Client Frame Rate:", nullptr},
      {"txtCitadelMaxClientFrameRate", nullptr,
       "To run a client and a dedicated server simultaneously, you must set this value greater than 0"},
      {"lblCitadelAdminPassword", "Admin Password:", nullptr},
      {"lblCitadelGamePassword", "Game Password:", nullptr},
      {"chkCitadelLoop", "Loop Server?", "Check here if you want the server to restart if it crashes"},
      {"cmdNameCitadelINI", "Name INI File",
       "Allows you to enter a name for the ini file, if you do not specify, it will default to Citadel.ini"},
      {"cmdNameCitadelLog", "Name log File", nullptr},
      {"cmdStartCitadelServer", "Start Citadel Server!", "Launch a dedicated Citadel server now"},
  };
  for (const auto& c : controls) {
    // findChild searches the whole widget tree, so controls on both tab pages are found without
    // switching tabs. A missing name stops the test here, because the pointer is used below.
    auto* w = window->findChild<QWidget*>(c.name);
    ASSERT_NE(w, nullptr) << c.name;
    if (c.text) {
      // Stays empty for a widget that is neither a label nor a button, so a row that gives a
      // caption to a line edit fails instead of passing unnoticed.
      QString text;
      if (auto* label = qobject_cast<QLabel*>(w)) text = label->text();
      if (auto* button = qobject_cast<QAbstractButton*>(w)) text = button->text();
      EXPECT_EQ(text, c.text) << c.name;
    }
    EXPECT_EQ(w->toolTip(), c.tooltip ? QString(c.tooltip) : QString()) << c.name;
  }
  EXPECT_EQ(window->tabMain->tabText(0), "Arena");
  EXPECT_EQ(window->tabMain->tabText(1), "Citadel");
  EXPECT_EQ(window->tabMain->currentIndex(), 0);
}

TEST_F(WindowTest, BoxesHaveTheirLengthsAndPasswordsAreMasked) {
  Open();
  const std::pair<QLineEdit*, int> lengths[] = {
      {window->txtQenPath, 255},           {window->txtCitadelServerName, 50},
      {window->txtArenaKillsToWin, 3},     {window->txtCitadelKillsToWin, 3},
      {window->txtArenaTimeLimit, 2},      {window->txtCitadelTimeLimit, 2},
      {window->txtArenaPlayerCountLimit, 2}, {window->txtCitadelPlayerCountLimit, 2},
      {window->txtArenaMaxClientFrameRate, 2}, {window->txtCitadelMaxClientFrameRate, 2},
      {window->txtMaxTeamSize, 1},         {window->txtArenaAdminPassword, 25},
      {window->txtArenaGamePassword, 25},  {window->txtCitadelAdminPassword, 25},
      {window->txtCitadelGamePassword, 25}};
  for (const auto& [edit, length] : lengths) EXPECT_EQ(edit->maxLength(), length) << edit->objectName().toStdString();
  // This box is not in the table because only a lower bound is asked of it: a name of 61
  // characters must fit, where the Citadel name box stops at 50.
  EXPECT_GT(window->txtArenaServerName->maxLength(), 60);
  for (QLineEdit* p : {window->txtArenaAdminPassword, window->txtArenaGamePassword, window->txtCitadelAdminPassword,
                       window->txtCitadelGamePassword}) {
    EXPECT_EQ(p->echoMode(), QLineEdit::Password);
  }
  for (QComboBox* c : {window->cboArenaSelectMap, window->cboCitadelSelectMap, window->cboCycleArenaLevels,
                       window->cboCycleCitadelLevels, window->cboAutoTeamSelection}) {
    EXPECT_FALSE(c->isEditable());
  }
  EXPECT_EQ(Items(window->cboAutoTeamSelection), (QStringList{"False", "True"}));
}

// Equal minimum and maximum sizes are what keep the user from resizing the window. The lower
// bounds work out to 377 by 553.
TEST_F(WindowTest, FixedSizeAndNoClippedText) {
  Open();
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_GE(window->width(), 5655 / 15);
  EXPECT_GE(window->height(), 8295 / 15);
  // Widgets on the page that is not current are invisible and would be skipped below, so each page
  // is brought to the front in turn. The pending events are processed first so that the geometry
  // is up to date when it is measured.
  for (int tab = 0; tab < 2; ++tab) {
    window->tabMain->setCurrentIndex(tab);
    QApplication::processEvents();
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (!w->isVisible()) continue;
      const bool hasText = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w);
      // Tool buttons are abstract buttons too and would otherwise pass the text test, so they are
      // left out by name.
      if (!hasText || qobject_cast<QToolButton*>(w)) continue;
      int needed = w->sizeHint().width();
      // Check boxes are not push buttons and must have their full hint. For a push button the
      // mnemonic mark is dropped before measuring and the margin counts once for each side: a text
      // 60 wide with a margin of 4 needs 68, even if the hint says 80.
      if (auto* button = qobject_cast<QPushButton*>(w)) {
        // A push button's hint has a minimum width of its own; a short text needs less.
        needed = qMin(needed, button->fontMetrics().horizontalAdvance(QString(button->text()).remove('&')) +
                                  2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin));
      }
      EXPECT_GE(w->width(), needed) << w->objectName().toStdString();
      EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
    }
  }
}

// The check runs from the labels to the inputs: each caption label must have a buddy, and that
// buddy an accessible name. A new input therefore comes under this test through a label whose name
// starts with lbl. The lblResult labels are left out because they show values and caption nothing.
TEST_F(WindowTest, EveryInputHasAnAccessibleNameAndACaptionLabel) {
  Open();
  for (QLabel* label : window->findChildren<QLabel*>()) {
    if (!label->objectName().startsWith("lbl") || label->objectName().startsWith("lblResult")) continue;
    ASSERT_NE(label->buddy(), nullptr) << label->objectName().toStdString();
    EXPECT_FALSE(label->buddy()->accessibleName().isEmpty()) << label->objectName().toStdString();
  }
  // The accessible name is the caption without its closing colon.
  EXPECT_EQ(window->txtArenaKillsToWin->accessibleName(), "Number of Kills to Win");
  EXPECT_EQ(window->updNumberOfCitadels->accessibleName(), "Number of Citadels");
}

TEST_F(WindowTest, NumericBoxFiltersKeysChecksTheBoundAndStores) {
  Open();
  QLineEdit* kills = window->txtArenaKillsToWin;
  // Emptied first, so that the keys typed next are the whole text whatever the box held before.
  ClearByKeys(kills);
  QTest::keyClicks(kills, "1a- 0");
  // The letter, the minus sign and the space are dropped as they are typed, which leaves 10.
  // Dropped keys raise no message.
  EXPECT_EQ(kills->text(), "10");
  EXPECT_EQ(S().KillsToWin, 10);
  EXPECT_TRUE(prompter.Messages().empty());
  // One more digit makes 101, which is over the bound of 100. The message appears and the box is
  // emptied, but the setting keeps the last accepted value, 10: neither the refused number nor the
  // empty box is stored.
  QTest::keyClicks(kills, "1");
  EXPECT_EQ(prompter.Messages(), (std::vector<std::string>{"Value must be between 0 and 100"}));
  EXPECT_EQ(kills->text(), "");
  EXPECT_EQ(S().KillsToWin, 10);
  // A pasted text is filtered the same way.
  QApplication::clipboard()->setText("x7y");
  QTest::keyClick(kills, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(kills->text(), "7");
  EXPECT_EQ(S().KillsToWin, 7);
  ClearByKeys(kills);
  // The decimal point passes the filter, and the three characters just fill the box's length of 3.
  // The box keeps the text as typed while the stored whole number is rounded, here from 5.5 to 6.
  QTest::keyClicks(kills, "5.5");
  EXPECT_EQ(kills->text(), "5.5");
  EXPECT_EQ(S().KillsToWin, 6);
}

TEST_F(WindowTest, TextBoxesReachTheCore) {
  Open();
  ClearByKeys(window->txtArenaServerName);
  QTest::keyClicks(window->txtArenaServerName, "  Night  ");
  QTest::keyClicks(window->txtCitadelGamePassword, " pw ");
  // The server name is stored without its outer spaces, but a password keeps them, since there a
  // space is part of the secret.
  EXPECT_EQ(S().ArenaServerName, "Night");
  EXPECT_EQ(S().GamePassword, " pw ");
  window->cboCycleArenaLevels->setCurrentIndex(1);
  EXPECT_EQ(S().CycleLevels, 1);
  // A click toggles the box, so the expected 1 relies on the loop being off when the window opens.
  window->chkCitadelLoop->click();
  EXPECT_EQ(S().LoopServer, 1);
}

// A pasted text keeps everything but its line breaks, in every text box.
TEST_F(WindowTest, PastedLineBreaksAreDropped) {
  Open();
  QApplication::clipboard()->setText(QStringLiteral("Night\r\n[Engine.GameInfo]\nAdminPassword=x"));
  for (QLineEdit* box : {window->txtArenaServerName, window->txtArenaGamePassword}) {
    // Without this the pasted text would be added to what the box already holds and the exact
    // comparisons below would fail.
    ClearByKeys(box);
    box->paste();
    EXPECT_FALSE(box->text().contains(QLatin1Char('\n')) || box->text().contains(QLatin1Char('\r')));
  }
  // The pieces are joined with nothing put in place of the breaks. The whole text is short enough
  // for this box, so nothing is cut off.
  EXPECT_EQ(S().ArenaServerName, "Night[Engine.GameInfo]AdminPassword=x");
  // The box's length of 25 applies to the text as pasted, breaks included.
  EXPECT_EQ(S().GamePassword, "Night[Engine.GameInfo]");
}

// One step on the number of citadels must carry through to the seals, their limits and the map
// list, and on to the stored map.
TEST_F(WindowTest, UpDownChainRunsFromTheArrowButton) {
  Open();
  window->tabMain->setCurrentIndex(1);
  window->updNumberOfCitadels->upButton()->click();
  EXPECT_EQ(window->lblResultNumberOfCitadels->text(), "3");
  EXPECT_EQ(window->lblResultSealsToWin->text(), "3");
  EXPECT_EQ(window->lblResultSealsPerCitadel->text(), "1");
  // In both states checked here the upper limit is one less than the seals to win: 3 gives 2, and
  // 4 gives 3 further down.
  EXPECT_EQ(window->updSealsPerCitadel->minimum(), 1);
  EXPECT_EQ(window->updSealsPerCitadel->maximum(), 2);
  // The list now holds the maps for 3 citadels instead of those for 2, and the letter case of the
  // file name does not matter for the match. Refilling selects the first entry and stores it, so
  // no map from the old list stays behind in the settings.
  EXPECT_EQ(Items(window->cboCitadelSelectMap), (QStringList{"Battle3Fens.qen", "battle3Ford.qen"}));
  EXPECT_EQ(window->cboCitadelSelectMap->currentIndex(), 0);
  EXPECT_EQ(S().CitadelMap, "Battle3Fens.qen");
  // The keyboard steps too.
  window->updSealsToWin->setFocus();
  QTest::keyClick(window->updSealsToWin, Qt::Key_Up);
  EXPECT_EQ(window->lblResultSealsToWin->text(), "4");
  // Three citadels with 1 seal each make 3, which falls short of 4, so the expected value rises to
  // 2 along with the seals to win.
  EXPECT_EQ(window->lblResultSealsPerCitadel->text(), "2");
  EXPECT_EQ(window->updSealsPerCitadel->maximum(), 3);
}

TEST_F(WindowTest, TypingThePathRefillsTheListsAndRemembersIt) {
  // No settings file is written beforehand, so the window starts without a game folder and the
  // lists are empty until a path is typed.
  Open(false);
  EXPECT_EQ(window->cboArenaSelectMap->count(), 0);
  QTest::keyClicks(window->txtQenPath, QString::fromStdString(copy.game));
  // The order ignores case; by plain character codes ArenaCanyon would come first. The underscore
  // sorts after the C, as it does when names are compared in upper case; in lower case arena_ruins
  // would come before ArenaCanyon.
  EXPECT_EQ(Items(window->cboArenaSelectMap),
            (QStringList{"arena1.qen", "arena7Bazaar.qen", "ArenaCanyon.qen", "arena_ruins.qen"}));
  EXPECT_EQ(Items(window->cboCitadelSelectMap), (QStringList{"battle2Keep.qen", "battle2Moor.qen"}));
  // The path is stored without any save command, in the same quoted form with a line break that
  // the fixture writes for a stored folder.
  EXPECT_EQ(copy.Read("app/Tarnhold.ini"), "\"" + copy.game + "\"\r\n");
}

TEST_F(WindowTest, BrowseButtonUsesTheFolderDialog) {
  Open(false);
  std::string bare = copy.game;
  // The game folder ends in a separator. It is taken from the path itself, so the test holds
  // whichever separator the platform uses.
  const char separator = bare.back();
  bare.pop_back();
  // The answer has to be queued before the click, because the dialog is asked for during it. The
  // chosen folder is the System folder inside the game, and the window is expected to step back to
  // the game folder, closing separator included.
  prompter.folders.push_back(bare + separator + "System");
  window->cmdGetPath->click();
  EXPECT_EQ(window->txtQenPath->text().toStdString(), copy.game);
  EXPECT_EQ(window->cboArenaSelectMap->count(), 4);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].kind, "folder");
}

// Time limit and loop are single settings shown on both pages, so what is entered on the Arena
// page must appear on the Citadel page after the switch.
TEST_F(WindowTest, TabSwitchShowsTheSharedSettings) {
  Open();
  ClearByKeys(window->txtArenaTimeLimit);
  QTest::keyClicks(window->txtArenaTimeLimit, "20");
  window->chkArenaLoop->click();
  window->tabMain->tabBar()->setCurrentIndex(1);
  EXPECT_EQ(window->txtCitadelTimeLimit->text(), "20");
  EXPECT_TRUE(window->chkCitadelLoop->isChecked());
  EXPECT_EQ(window->core().Controls().CurrentTab(), 1);
}

TEST_F(WindowTest, MenusSaveAndLoadThroughTheDialogs) {
  Open();
  const std::string file = copy.temp.File("night.are");
  ClearByKeys(window->txtArenaKillsToWin);
  QTest::keyClicks(window->txtArenaKillsToWin, "33");
  // The first entry answers the save dialog and the second the load dialog, so both use the same
  // file.
  prompter.files = {file, file};
  window->mnuSaveArena->trigger();
  // The box is changed to 4 after saving, so the 33 expected at the end can only come from the
  // file. Moving to the Citadel page likewise shows that loading an Arena file brings the Arena
  // page back.
  ClearByKeys(window->txtArenaKillsToWin);
  QTest::keyClicks(window->txtArenaKillsToWin, "4");
  window->tabMain->setCurrentIndex(1);
  window->mnuLoadArena->trigger();
  EXPECT_EQ(window->txtArenaKillsToWin->text(), "33");
  EXPECT_EQ(window->tabMain->currentIndex(), 0);
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[0].kind, "save");
  EXPECT_EQ(prompter.shown[1].kind, "open");
}

TEST_F(WindowTest, MenuBarHoldsFileAndAbout) {
  Open();
  const QList<QAction*> bar = window->menuBar()->actions();
  ASSERT_EQ(bar.size(), 2);
  EXPECT_EQ(bar[0]->text(), "&File");
  // About sits on the bar as an action of its own, not as a menu with entries.
  EXPECT_EQ(bar[1], window->mnuAbout);
  EXPECT_EQ(window->mnuAbout->text(), "&About");
  QStringList entries;
  for (QAction* a : window->mnuFile->actions()) entries << (a->isSeparator() ? QString("-") : a->text());
  EXPECT_EQ(entries, (QStringList{"Save Arena Config", "Save Citadel Config", "-", "Load Arena Config",
                                  "Load Citadel Config", "-", "E&xit"}));
}

// The fixture passes in a quit function that only counts, so the exit can be checked without
// ending the test process.
TEST_F(WindowTest, ExitEndsTheProgram) {
  Open();
  window->mnuExit->trigger();
  EXPECT_EQ(quits, 1);
}

TEST_F(WindowTest, AboutBoxShowsTheVersionAndHidesOnOk) {
  Open();
  bool shown = false;
  // Triggering the menu action does not return until the box is closed, so the click on OK is
  // queued beforehand and runs inside the box's own event loop. The visible state has to be noted
  // there as well, since the box is hidden again by the time the trigger returns.
  QTimer::singleShot(0, [&] {
    frmAbout* about = window->aboutBox();
    ASSERT_NE(about, nullptr);
    shown = about->isVisible();
    about->cmdAboutOK->click();
  });
  window->mnuAbout->trigger();
  frmAbout* about = window->aboutBox();
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(about->isVisible());
  EXPECT_EQ(about->windowTitle(), "About Tarnhold");
  EXPECT_EQ(about->lblProgramTitle->text(), "Quendral Server Configuration Utility");
  EXPECT_EQ(about->lblVersion->text(), "ver. 1. 0");
  EXPECT_TRUE(about->lblAboutByWho->text().startsWith("By: "));
  EXPECT_FALSE(about->lblSupport->text().isEmpty());
  // The rights line is the one both programs show, word for word.
  EXPECT_EQ(about->lblCopyright->text(), QString::fromUtf8(qen::kLicenceLine));
  EXPECT_FALSE(about->Image1->pixmap().isNull());
  EXPECT_EQ(about->cmdAboutOK->text(), "&OK");
  // No text is clipped: a wrapping label has the height its lines need.
  for (QLabel* l : about->findChildren<QLabel*>()) {
    if (l->wordWrap()) {
      EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->objectName().toStdString();
    } else {
      EXPECT_GE(l->width(), l->sizeHint().width()) << l->objectName().toStdString();
    }
  }
  // Shown again, the same box comes back.
  QTimer::singleShot(0, [&] { window->aboutBox()->cmdAboutOK->click(); });
  // This second showing blocks like the first and relies on the click queued just above.
  window->mnuAbout->trigger();
  // OK hides the box without destroying it, so the same pointer is expected and the checks above
  // could still read its labels after it closed.
  EXPECT_EQ(window->aboutBox(), about);
}

}  // namespace
}  // namespace tarnhold::test
