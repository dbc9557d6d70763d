// Menu entries run their commands; the catalogue dialogs work end to end;
// closing the window asks the exit questions.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>

#include "ArtifactListWidget.h"
#include "FrmDialogs.h"
#include "AtomicFile.h"
#include "GamePaths.h"
#include "ProfileFile.h"
#include "SlotButtonWidget.h"
#include "VornaWindowFixture.h"
#include "form/MainForm.h"

// Runs the window's menu commands by triggering their actions and checks the results in the
// settings state, the files on disk and the controls. Questions, messages and file or folder
// choices go through the fixture's prompter, which hands out answers queued beforehand and records
// what was shown, so a test must queue them before it triggers the command. The add and delete
// dialogs are real and modal: a zero timer set before the trigger works them from inside their own
// event loop. Clicking a filled hand button serves as the standard edit, as it removes that
// artifact and leaves the configuration unsaved and not exported.
class MenusTest : public VornaWindowTest {
 protected:
  void SetUp() override {
    VornaWindowTest::SetUp();
    WriteSettings(game);
    Open();
  }
  // The game path must already end in a separator, since "System" is appended directly.
  std::string UserIni() const { return game + "System" + qen::PathSeparator() + "User.ini"; }
  // The catalogue grows and shrinks by 90 bytes for each artifact, so its size tells whether a
  // record was added or removed.
  long long CatalogueSize() const { return qen::FileSize(prog + "Artifact.dat"); }
};

TEST_F(MenusTest, MenuBarHoldsTheCommandsWithTheirMnemonics) {
  QStringList top;
  for (QAction* a : w->menuBar()->actions()) top << a->text();
  EXPECT_EQ(top, (QStringList{"&File", "&Use these settings", "&Options", "&About"}));
  // The two commands on the bar are commands, not menus.
  EXPECT_EQ(w->mnuExport->menu(), nullptr);
  EXPECT_EQ(w->mnuAbout->menu(), nullptr);
  QStringList file;
  // Separators are written as "-", so the grouping of the entries is compared along with their
  // order.
  for (QAction* a : w->mnuFile->actions()) file << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(file, (QStringList{"&Open", "&Save", "Save &As", "-", "Reset &Hands", "Reset &Keys", "-", "E&xit"}));
  QStringList options;
  for (QAction* a : w->mnuOptions->actions()) options << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(options, (QStringList{"Set Qen &Path", "Open &Backups Folder", "-", "&Add Artifact", "&Delete Artifact", "-",
                                  "&Mini Interface"}));
  EXPECT_TRUE(w->mnuMiniInterface->isCheckable());
}

TEST_F(MenusTest, UseTheseSettingsExportsAndConfirms) {
  QTest::mouseClick(w->HandButton(1, 1), Qt::LeftButton);  // an edit
  // Read after the click has removed the first artifact, so this is the one that moved up into its
  // place. The export must write this name, not the old one.
  const std::string second = Trim(Hs().Hands[0][0].Class_Name);
  w->mnuExport->trigger();
  EXPECT_EQ(prompter.Messages(), std::vector<std::string>{"Your configuration has been exported!"});
  EXPECT_EQ(qen::ReadProfileString(UserIni(), "QEN.QENPlayer", "VelithHandOrder[0]", "", 255), second);
  EXPECT_TRUE(St().ConfigExported);
}

TEST_F(MenusTest, ResetHandsShowsTheDefaultHands) {
  w->mnuResetHands->trigger();
  // NextFreeSlot is indexed by hand number from 1, while Hands counts from 0. A value of 7 means
  // six filled slots: button 6 has a picture, 7 shows empty and 8 stays hidden.
  EXPECT_EQ(Hs().NextFreeSlot[3], 7);
  EXPECT_TRUE(w->HandButton(3, 6)->hasPicture());
  EXPECT_EQ(w->HandButton(3, 1)->tag(), "VelithInvShield");
  // Page 2 is hand 3. The visibility checks need its page in front, while pictures and tags can be
  // read without that.
  w->tabHands->setCurrentIndex(2);
  QApplication::processEvents();
  EXPECT_TRUE(w->HandButton(3, 7)->isVisible());
  EXPECT_FALSE(w->HandButton(3, 8)->isVisible());
}

TEST_F(MenusTest, SaveAsWritesTheConfigFileThatOpenReadsBack) {
  const std::string cfg = tmp.path() + "mine.cfg";
  prompter.files.push_back(cfg);
  w->mnuSaveAs->trigger();
  ASSERT_TRUE(qen::FileExists(cfg));
  EXPECT_EQ(St().CurrentCfgFile, cfg);
  EXPECT_EQ(prompter.shown.back().spec.filter, "All Files (*.*)|*.*|Config Files (*.cfg)|*.cfg");
  // An edit, then Open of the saved file brings the first hand back.
  const std::string first = Trim(Hs().Hands[0][0].Class_Name);
  QTest::mouseClick(w->HandButton(1, 1), Qt::LeftButton);
  // Open replaces the edited configuration, so answers for the save and export questions stand
  // ready along with the file name.
  prompter.answers = {qen::MsgAnswer::No, qen::MsgAnswer::No};
  prompter.files.push_back(cfg);
  w->mnuOpen->trigger();
  EXPECT_EQ(Trim(Hs().Hands[0][0].Class_Name), first);
  EXPECT_EQ(w->HandButton(1, 1)->tag().toStdString(), first);
  EXPECT_TRUE(St().ConfigSaved);
}

TEST_F(MenusTest, SetQenPathRunsTheFolderDialog) {
  prompter.folders.push_back("");
  w->mnuGetPath->trigger();
  // back() on an empty list is undefined, so the test has to stop here if no dialog was shown.
  ASSERT_FALSE(prompter.shown.empty());
  EXPECT_EQ(prompter.shown.back().kind, "folder");
  // An empty folder answer must leave the stored game path as it was.
  EXPECT_EQ(St().Game.gQenPath, game);
}

TEST_F(MenusTest, AltKeyMnemonicReachesTheMenuBarCommand) {
  // Shortcuts go to the active window, so the key press below would be lost without this.
  QApplication::setActiveWindow(w.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  // Alt+U matches the marked letter in "&Use these settings".
  QTest::keyClick(w.get(), Qt::Key_U, Qt::AltModifier);
  EXPECT_EQ(prompter.Messages(), std::vector<std::string>{"Your configuration has been exported!"});
}

TEST_F(MenusTest, ClosingAfterAnEditAsksTheExitQuestionsAndCloses) {
  QTest::mouseClick(w->HandButton(1, 1), Qt::LeftButton);
  // Answers are used in the order asked: first save, then export.
  prompter.answers = {qen::MsgAnswer::No, qen::MsgAnswer::No};
  EXPECT_TRUE(w->close());
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[0].text, "Would you like to save this configuration before exiting?");
  EXPECT_EQ(prompter.shown[0].title, "Save?");
  EXPECT_EQ(prompter.shown[1].text, "Would you like to export this configuration before exiting?");
  EXPECT_EQ(prompter.shown[1].title, "Export?");
  EXPECT_FALSE(w->isVisible());
}

TEST_F(MenusTest, ExitAsksOnceAndClosesTheWindow) {
  QTest::mouseClick(w->HandButton(1, 1), Qt::LeftButton);
  prompter.answers = {qen::MsgAnswer::No, qen::MsgAnswer::Yes};
  w->mnuExit->trigger();
  EXPECT_EQ(prompter.shown.size(), 2u);  // not asked again by the close
  EXPECT_FALSE(w->isVisible());
  // Yes to the export question wrote the edit into User.ini.
  EXPECT_EQ(qen::ReadProfileString(UserIni(), "QEN.QENPlayer", "VelithHandOrder[0]", "", 255),
            Trim(Hs().Hands[0][0].Class_Name));
}

TEST_F(MenusTest, ClosingRightAfterStartAsksNothing) {
  // With no edit made, the configuration still counts as saved and exported, so neither question
  // has a reason to appear.
  EXPECT_TRUE(w->close());
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(MenusTest, AddArtifactDialogAddsToTheCatalogueAndTheList) {
  const long long size = CatalogueSize();
  const int count = w->lstArtifactList->count();
  bool ran = false;
  // trigger() does not return until the dialog closes, so the steps are queued first and run once
  // the dialog's loop starts. A failed ASSERT in here leaves only the lambda, which is why ran is
  // checked afterwards.
  QTimer::singleShot(0, [&] {
    frmAddArtifact* dlg = w->addArtifactDialog();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->windowTitle(), "Add Artifact");
    QTest::keyClicks(dlg->txtName, "Frost Nova");
    QTest::keyClicks(dlg->txtClassName, "VelithInvFrostNova");
    QTest::keyClick(dlg->txtClassName, Qt::Key_Return);  // the default button
    // Emptied fields show that the artifact was accepted and the dialog is ready for another.
    EXPECT_TRUE(dlg->txtName->text().isEmpty());
    EXPECT_TRUE(dlg->txtClassName->text().isEmpty());
    // A second artifact with a name already in the catalogue is refused.
    QTest::keyClicks(dlg->txtName, "Frost Nova");
    // The class name differs from the first one, so the name alone causes the refusal.
    QTest::keyClicks(dlg->txtClassName, "VelithInvOther");
    QTest::mouseClick(dlg->cmdAdd, Qt::LeftButton);
    ran = true;
    QTest::keyClick(dlg, Qt::Key_Escape);  // the cancel button
  });
  w->mnuAddArtifact->trigger();
  ASSERT_TRUE(ran);
  EXPECT_FALSE(w->addArtifactDialog()->isVisible());
  // Exactly one record of 90 bytes was added, so the refused duplicate wrote nothing.
  EXPECT_EQ(CatalogueSize(), size + 90);
  EXPECT_EQ(prompter.Messages(), std::vector<std::string>{"Duplicate artifact found."});
  ASSERT_EQ(w->lstArtifactList->count(), count + 1);
  const int row = ArtifactRow("Frost Nova");
  // Rows count from 0, so the old count is the row of an item appended at the end.
  ASSERT_EQ(row, count);
  EXPECT_FALSE(w->lstArtifactList->ItemPicture(row).isNull());
  EXPECT_EQ(w->lstArtifactList->currentRow(), 0);  // the first item, not the new one
  // The new artifact can be placed at once.
  w->tabHands->setCurrentIndex(3);
  // The next free slot less one is the number of filled slots, so the new artifact must land on
  // button before + 1.
  const int before = Hs().NextFreeSlot[4] - 1;
  ClickArtifact(row, Qt::RightButton);
  EXPECT_EQ(w->HandButton(4, before + 1)->tag(), "VelithInvFrostNova");
  EXPECT_TRUE(w->HandButton(4, before + 1)->hasPicture());
}

TEST_F(MenusTest, DeleteArtifactDialogRemovesItEverywhere) {
  const long long size = CatalogueSize();
  ASSERT_EQ(w->HandButton(1, 1)->tag(), "VelithInvFireball");
  const std::string second = Trim(Hs().Hands[0][1].Class_Name);
  bool ran = false;
  QTimer::singleShot(0, [&] {
    frmDeleteArtifact* dlg = w->deleteArtifactDialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), "Delete Artifact");
    // Nothing selected yet.
    QTest::mouseClick(dlg->cmdDelete, Qt::LeftButton);
    const QList<QListWidgetItem*> found = dlg->lstDelete->findItems("Fireball", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    QListWidgetItem* item = found.front();
    // The click below goes to a position, so the item has to be scrolled into view first.
    dlg->lstDelete->scrollToItem(item);
    // Item rectangles are given in viewport coordinates, so the click goes to the viewport and not
    // to the list itself.
    QTest::mouseClick(dlg->lstDelete->viewport(), Qt::LeftButton, Qt::NoModifier,
                      dlg->lstDelete->visualItemRect(item).center());
    QTest::keyClick(dlg->lstDelete, Qt::Key_Return);  // the default button
    EXPECT_TRUE(dlg->lstDelete->findItems("Fireball", Qt::MatchExactly).isEmpty());
    ran = true;
    QTest::mouseClick(dlg->cmdDone, Qt::LeftButton);
  });
  w->mnuDeleteArtifact->trigger();
  ASSERT_TRUE(ran);
  // This dialog is gone once closed, whereas the add dialog stays available as a hidden object.
  EXPECT_EQ(w->deleteArtifactDialog(), nullptr);
  EXPECT_EQ(prompter.Messages(), std::vector<std::string>{"No items are selected."});
  EXPECT_EQ(CatalogueSize(), size - 90);
  EXPECT_EQ(ArtifactRow("Fireball"), -1);
  // Hand 1 lost it and closed up.
  EXPECT_EQ(Trim(Hs().Hands[0][0].Class_Name), second);
  EXPECT_EQ(w->HandButton(1, 1)->tag().toStdString(), second);
  // So did the key that fired it (Middle Mouse: Fireball, Heal).
  w->EnsureKeysTab();  // made as when the tab is first chosen
  // Item 1 is row 2, Middle Mouse. Column 2 is its first slot, where Heal has moved up.
  EXPECT_EQ(w->lstKeyBindings->topLevelItem(1)->text(2), "Heal");
  // No scratch file is left in the game folder.
  EXPECT_FALSE(qen::FileExists(game + "System" + qen::PathSeparator() + "temp.ini"));
}

TEST_F(MenusTest, AddArtifactThatCannotBeWrittenLeavesTheCatalogueIntact) {
  // Keeps the whole content, since a size check alone would miss bytes changed in place.
  const std::string before = tmp.Read("prog/Artifact.dat");
  const int count = w->lstArtifactList->count();
  qen::SetAtomicWriteFailAfterBytes(0);  // the disk is full from the first byte on
  QTimer::singleShot(0, [&] {
    frmAddArtifact* dlg = w->addArtifactDialog();
    QTest::keyClicks(dlg->txtName, "Frost Nova");
    QTest::keyClicks(dlg->txtClassName, "VelithInvFrostNova");
    QTest::mouseClick(dlg->cmdAdd, Qt::LeftButton);
    QTest::mouseClick(dlg->cmdDone, Qt::LeftButton);
  });
  w->mnuAddArtifact->trigger();
  // The failure switch is global. It is turned off before the first ASSERT, so an early exit
  // cannot leave it on for later tests.
  qen::SetAtomicWriteFailAfterBytes(-1);
  ASSERT_EQ(prompter.Messages().size(), 1u);
  EXPECT_NE(prompter.Messages().front().find("Artifact.dat"), std::string::npos)
      << "the message names the file: " << prompter.Messages().front();
  EXPECT_EQ(tmp.Read("prog/Artifact.dat"), before);
  // The list must not show an artifact that never reached the file.
  EXPECT_EQ(w->lstArtifactList->count(), count);
  EXPECT_EQ(ArtifactRow("Frost Nova"), -1);
}

TEST_F(MenusTest, AddArtifactRefusesAnImageKeyInUse) {
  // "Fire ball" has the key k_Fireball, which the Fireball record uses.
  const long long size = CatalogueSize();
  QTimer::singleShot(0, [&] {
    frmAddArtifact* dlg = w->addArtifactDialog();
    QTest::keyClicks(dlg->txtName, "Fire ball");
    // Name and class are both new, so only the shared image key can cause the refusal: without its
    // space, "Fire ball" gives k_Fireball.
    QTest::keyClicks(dlg->txtClassName, "VelithInvFireBall2");
    QTest::mouseClick(dlg->cmdAdd, Qt::LeftButton);
    QTest::mouseClick(dlg->cmdDone, Qt::LeftButton);
  });
  w->mnuAddArtifact->trigger();
  EXPECT_EQ(prompter.Messages().size(), 1u);
  EXPECT_EQ(CatalogueSize(), size);
  EXPECT_EQ(ArtifactRow("Fire ball"), -1);
}
