// The folder dialog: its answer, Cancel and Esc in both frames, the drive list
// and the folder list.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <iterator>

#include "QStringPrinter.h"

#include "FolderDialog.h"
#include "TempDir.h"

namespace {

using qen::FolderDialogVariant;

// These tests work the folder dialog by mouse, keys and direct calls, over a small tree that the
// fixture makes. Two results are kept apart throughout: Path() is the folder now open, while Tag
// is the answer, written by OK and emptied by a cancel. FindRow and WaitForRow stand between the
// tests and the list, because rows may arrive and be laid out late. The two variants are compared
// where they differ: in height, in what Esc does and in where the dialog is centred.
QString Native(const std::string& path) { return QDir::toNativeSeparators(QDir::cleanPath(QString::fromStdString(path))); }

// Looks only at the direct children of the folder that the view shows, and compares the whole
// display text, case included. An invalid index means that there is no such row.
QModelIndex FindRow(frmGetQENPath& dlg, const QString& name) {
  QAbstractItemModel* model = dlg.dirGetPath->model();
  const QModelIndex root = dlg.dirGetPath->rootIndex();
  for (int row = 0; row < model->rowCount(root); ++row) {
    const QModelIndex index = model->index(row, 0, root);
    if (index.data(Qt::DisplayRole).toString() == name) return index;
  }
  return {};
}

// The folder list fills in the background: wait until a row is there.
QModelIndex WaitForRow(frmGetQENPath& dlg, const QString& name) {
  // The predicate stores each attempt in found, so the last one is what the caller gets, and it is
  // invalid if 5 seconds pass without the row. The index is a plain QModelIndex: use it before the
  // list changes folder.
  QModelIndex found;
  (void)QTest::qWaitFor([&] { return (found = FindRow(dlg, name)).isValid(); }, 5000);
  // ... and until the view has laid it out, so it can be clicked.
  if (found.isValid())
    (void)QTest::qWaitFor([&] { return !dlg.dirGetPath->visualRect(found).isEmpty(); }, 5000);
  // A row that was found but not laid out in time is still returned, so valid does not promise a
  // visible rectangle.
  return found;
}

class FolderDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    temp.MakeDir("Game/System");
    temp.MakeDir("Game/Maps");
    // A file among the folders, for the tests that need a path which exists but is not a folder.
    temp.Write("Game/readme.txt", "not a folder");
  }
  qen::test::TempDir temp;
};

TEST_F(FolderDialogTest, FrameControlsAndNamesPerVariant) {
  struct Case {
    FolderDialogVariant variant;
    // At 15 twips to the pixel, 4350 gives 290, 3870 gives 258 and 4005 gives 267.
    QSize size;  // 4350 twips wide; 3870 or 4005 twips high
  } cases[] = {{FolderDialogVariant::Vorna, QSize(290, 258)}, {FolderDialogVariant::Tarnhold, QSize(290, 267)}};
  for (const Case& c : cases) {
    frmGetQENPath dlg(nullptr, c.variant);
    EXPECT_EQ(dlg.windowTitle(), "Find Qen Path...");
    EXPECT_EQ(dlg.objectName(), "frmGetQENPath");
    // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
    EXPECT_EQ(dlg.minimumSize(), c.size);
    EXPECT_EQ(dlg.maximumSize(), c.size);
    const Qt::WindowFlags flags = dlg.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(dlg.cmdGetPathOK->text(), "&OK");
    EXPECT_EQ(dlg.cmdGetPathCancel->text(), "&Cancel");
    // The list type is written out because the pointers have different widget types, from which no
    // common type would be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{dlg.drvGetPath, dlg.dirGetPath, dlg.cmdGetPathOK,
                                                       dlg.cmdGetPathCancel, dlg.lblGetPath}) {
      EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
      // Looking the widget up by its own object name must give back the same widget, so no other
      // child found earlier may share that name.
      EXPECT_EQ(dlg.findChild<QWidget*>(w->objectName()), w);
    }
    // The drive list spans the dialog above the folder list.
    dlg.show();
    EXPECT_LT(dlg.drvGetPath->geometry().bottom(), dlg.dirGetPath->geometry().top());
    // Allows 20 pixels for both margins together: in a dialog 290 wide the drive list must be at
    // least 270.
    EXPECT_GE(dlg.drvGetPath->width(), dlg.width() - 20);
    EXPECT_LT(dlg.dirGetPath->geometry().bottom(), dlg.cmdGetPathOK->geometry().top());
  }
}

TEST_F(FolderDialogTest, DoubleClickOpensFolderAndOkGivesIt) {
  frmGetQENPath dlg;
  ASSERT_TRUE(dlg.SetPath(QString::fromStdString(temp.File("Game"))));
  dlg.show();
  const QModelIndex system = WaitForRow(dlg, "System");
  ASSERT_TRUE(system.isValid());
  EXPECT_FALSE(FindRow(dlg, "readme.txt").isValid()) << "files are not listed";
  // visualRect is in viewport coordinates, so the clicks below go to the viewport and not to the
  // list view itself.
  const QPoint at = dlg.dirGetPath->visualRect(system).center();
  QTest::mouseClick(dlg.dirGetPath->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(dlg.Path(), Native(temp.File("Game"))) << "one click only highlights";
  QTest::mouseDClick(dlg.dirGetPath->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(dlg.Path(), Native(temp.File("Game/System")));

  // A value that OK has to replace; without it the check could not tell a written answer from one
  // left over.
  dlg.Tag = "stale";
  dlg.cmdGetPathOK->click();
  EXPECT_EQ(dlg.Tag, Native(temp.File("Game/System")));
  EXPECT_FALSE(dlg.Tag.endsWith(QDir::separator()));
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  // OK hides the dialog, but the object lives on and Tag can still be read.
  EXPECT_FALSE(dlg.isVisible());
}

TEST_F(FolderDialogTest, KeyboardWalksIntoAndOutOfFolders) {
  frmGetQENPath dlg;
  ASSERT_TRUE(dlg.SetPath(QString::fromStdString(temp.File("Game"))));
  dlg.show();
  const QModelIndex maps = WaitForRow(dlg, "Maps");
  ASSERT_TRUE(maps.isValid());
  // Makes the row current without opening it; the Return key does that.
  dlg.dirGetPath->setCurrentIndex(maps);
  QTest::keyClick(dlg.dirGetPath, Qt::Key_Return);
  EXPECT_EQ(dlg.Path(), Native(temp.File("Game/Maps")));
  EXPECT_TRUE(dlg.isVisible()) << "Enter in the folder list opens a folder, it does not close the dialog";

  const QModelIndex up = WaitForRow(dlg, "..");
  ASSERT_TRUE(up.isValid());
  dlg.dirGetPath->setCurrentIndex(up);
  // Key_Enter is the key on the number pad and Key_Return the main one; both have to open the
  // current row.
  QTest::keyClick(dlg.dirGetPath, Qt::Key_Enter);
  EXPECT_EQ(dlg.Path(), Native(temp.File("Game")));

  // Backspace goes up without the ".." row being current, here from Game to the temporary folder
  // itself.
  QTest::keyClick(dlg.dirGetPath, Qt::Key_Backspace);
  EXPECT_EQ(dlg.Path(), Native(temp.path()));
}

// Hidden folders are left out until the user asks for them, by the check box
// (Alt+H) or the folder list's context menu; the choice holds for every
// folder opened after, and the folder the user was on stays current.
TEST_F(FolderDialogTest, ShowHiddenFoldersByCheckBoxOrContextMenu) {
  // A leading dot is what makes a folder hidden on Unix-like systems. There is one at each of two
  // levels, to show that the choice outlasts a change of folder.
  temp.MakeDir("Game/.wine-quendral");
  temp.MakeDir("Game/Maps/.hidden");
  frmGetQENPath dlg;
  ASSERT_TRUE(dlg.SetPath(QString::fromStdString(temp.File("Game"))));
  dlg.show();
  dlg.activateWindow();
  // Alt+H is a mnemonic, which only the active window answers.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
  ASSERT_TRUE(WaitForRow(dlg, "Maps").isValid());
  EXPECT_FALSE(FindRow(dlg, ".wine-quendral").isValid()) << "hidden by default";
  EXPECT_EQ(dlg.chkShowHidden->text(), "Show &hidden folders");
  EXPECT_EQ(dlg.chkShowHidden->accessibleName(), "Show hidden folders");
  EXPECT_EQ(dlg.dirGetPath->contextMenuPolicy(), Qt::ActionsContextMenu);
  EXPECT_TRUE(dlg.dirGetPath->actions().contains(dlg.mnuShowHidden));
  EXPECT_TRUE(dlg.mnuShowHidden->isCheckable());

  dlg.dirGetPath->setFocus();
  // Showing hidden folders adds a row to the list, so the current folder's row number may change;
  // that is why the check below goes by name.
  dlg.dirGetPath->setCurrentIndex(FindRow(dlg, "Maps"));
  // Sent to the folder list, not to the check box, so the mnemonic has to work while the focus is
  // elsewhere.
  QTest::keyClick(dlg.dirGetPath, Qt::Key_H, Qt::AltModifier);
  (void)QTest::qWaitFor([&] { return dlg.chkShowHidden->isChecked(); }, 2000);  // a mnemonic clicks after a flash
  EXPECT_TRUE(dlg.chkShowHidden->isChecked()) << "Alt+H";
  EXPECT_TRUE(dlg.mnuShowHidden->isChecked());
  EXPECT_TRUE(dlg.ShowHidden());
  EXPECT_TRUE(FindRow(dlg, ".wine-quendral").isValid());
  EXPECT_EQ(dlg.dirGetPath->currentIndex().data().toString(), "Maps") << "the folder the user was on stays current";
  EXPECT_EQ(dlg.Path(), Native(temp.File("Game")));

  // Opens Maps only because it is still the current row after the list was filled anew.
  QTest::keyClick(dlg.dirGetPath, Qt::Key_Return);
  EXPECT_EQ(dlg.Path(), Native(temp.File("Game/Maps")));
  EXPECT_TRUE(FindRow(dlg, ".hidden").isValid()) << "the choice holds in the next folder";

  // The action and the check box share one state: a change made here must show in the box, as
  // Alt+H showed in the action.
  dlg.mnuShowHidden->trigger();  // the context menu's entry
  EXPECT_FALSE(dlg.chkShowHidden->isChecked());
  EXPECT_FALSE(FindRow(dlg, ".hidden").isValid());
  dlg.mnuShowHidden->trigger();
  EXPECT_TRUE(dlg.chkShowHidden->isChecked());
  EXPECT_TRUE(FindRow(dlg, ".hidden").isValid());
}

TEST_F(FolderDialogTest, RootKeepsItsSeparatorAndHasNoWayUp) {
  frmGetQENPath dlg;
  ASSERT_TRUE(dlg.SetPath(QDir::rootPath()));
  dlg.show();
  QAbstractItemModel* model = dlg.dirGetPath->model();
  // No folder name is sure to exist in the root, so this waits for a first row of whatever name.
  ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(dlg.dirGetPath->rootIndex()) > 0; }, 5000));
  // That a row is missing cannot be waited for, so the test gives a late ".." a moment to appear
  // before it looks.
  QTest::qWait(50);  // let a late batch of rows arrive
  EXPECT_FALSE(FindRow(dlg, "..").isValid());
  dlg.cmdGetPathOK->click();
  // For the root the separator is the path itself, "/" on Unix, so it must stay, though other
  // answers end without one.
  EXPECT_EQ(dlg.Tag, QDir::toNativeSeparators(QDir::rootPath()));
}

TEST_F(FolderDialogTest, SetPathRefusesWhatIsNotAReadableFolder) {
  frmGetQENPath dlg;
  // Opens a good folder first, so that the last check can show that none of the refusals moved the
  // dialog.
  ASSERT_TRUE(dlg.SetPath(QString::fromStdString(temp.File("Game"))));
  EXPECT_FALSE(dlg.SetPath(QString::fromStdString(temp.File("absent"))));
  EXPECT_FALSE(dlg.SetPath(QString::fromStdString(temp.File("Game/readme.txt"))));
  // QDir takes an empty path for the current folder, so "" has to be refused in its own right.
  EXPECT_FALSE(dlg.SetPath(""));
  EXPECT_EQ(dlg.Path(), Native(temp.File("Game")));
}

// Cancel, Esc and the window frame, in both programs' frames. Each case
// starts from an earlier answer, so "" can only come from the cancel itself.
TEST_F(FolderDialogTest, CancelEscAndFrameCloseInBothVariants) {
  // The ways to leave without an answer. With Tarnhold, Esc must do nothing: the dialog stays open
  // and keeps its Tag.
  enum class How { CancelButton, Esc, FrameClose, CancelShortcut };
  struct Case {
    FolderDialogVariant variant;
    How how;
    bool cancels;
  } cases[] = {
      {FolderDialogVariant::Vorna, How::CancelButton, true},    {FolderDialogVariant::Vorna, How::Esc, true},
      {FolderDialogVariant::Vorna, How::FrameClose, true},      {FolderDialogVariant::Vorna, How::CancelShortcut, true},
      {FolderDialogVariant::Tarnhold, How::CancelButton, true}, {FolderDialogVariant::Tarnhold, How::Esc, false},
      {FolderDialogVariant::Tarnhold, How::FrameClose, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    // The trace shows the case's place in the table, counted from 0: a failure marked 5 is
    // Tarnhold with Esc.
    SCOPED_TRACE(n++);
    frmGetQENPath dlg(nullptr, c.variant);
    ASSERT_TRUE(dlg.SetPath(QString::fromStdString(temp.File("Game"))));
    dlg.show();
    // OK fills Tag and hides the dialog, so it has to be shown again before it can be cancelled.
    dlg.cmdGetPathOK->click();
    ASSERT_EQ(dlg.Tag, Native(temp.File("Game")));
    dlg.show();
    switch (c.how) {
      case How::CancelButton: dlg.cmdGetPathCancel->click(); break;
      // The key goes to the folder list, as it would for a user, and has to reach the dialog from
      // there.
      case How::Esc: QTest::keyClick(dlg.dirGetPath, Qt::Key_Escape); break;
      case How::FrameClose: dlg.close(); break;
      case How::CancelShortcut:
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        // Alt+C is the mnemonic of the "&Cancel" button and is pressed with the list as its
        // target.
        QTest::keyClick(dlg.dirGetPath, Qt::Key_C, Qt::AltModifier);
        (void)QTest::qWaitFor([&] { return !dlg.isVisible(); }, 2000);  // a mnemonic clicks after a flash
        break;
    }
    if (c.cancels) {
      EXPECT_EQ(dlg.Tag, "");
      EXPECT_FALSE(dlg.isVisible());
      EXPECT_EQ(dlg.result(), QDialog::Rejected);
      // Hidden, not destroyed: the folder is still there for the next time.
      EXPECT_EQ(dlg.Path(), Native(temp.File("Game")));
    } else {
      EXPECT_TRUE(dlg.isVisible());
      EXPECT_EQ(dlg.Tag, Native(temp.File("Game")));
    }
  }
}

TEST_F(FolderDialogTest, FirstOpensOnTheCurrentFolder) {
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(temp.File("Game/Maps"))));
  frmGetQENPath dlg;
  // The dialog took its folder when it was constructed, so going back now must not change Path().
  // It is done before the check so that later tests don't start in a temporary folder.
  QDir::setCurrent(before);
  EXPECT_EQ(dlg.Path(), Native(temp.File("Game/Maps")));
}

TEST_F(FolderDialogTest, DriveListHoldsRootHomeAndFolderVolumes) {
  frmGetQENPath dlg;
  QStringList drives = dlg.Drives();
  // Entry i of the combo box stands for drives[i]; the index found below relies on this.
  ASSERT_EQ(drives.size(), dlg.drvGetPath->count());
#ifdef _WIN32
  EXPECT_FALSE(drives.isEmpty());
#else
  ASSERT_GE(drives.size(), 1);
  EXPECT_EQ(drives.front(), "/");
  EXPECT_TRUE(drives.contains(QDir::cleanPath(QDir::homePath())));
  // removeDuplicates returns how many entries it took out. With 0 the list is unchanged, and its
  // indexes still fit the combo box.
  EXPECT_EQ(drives.removeDuplicates(), 0);
  for (const QString& root : drives) EXPECT_TRUE(QFileInfo(root).isDir()) << root.toStdString();
#endif
  // Choosing a drive opens it.
  const int home = static_cast<int>(drives.indexOf(QDir::cleanPath(QDir::homePath())));
  // The home folder need not be an entry of its own on each platform, so this part runs only where
  // it is.
  if (home >= 0) {
    ASSERT_TRUE(dlg.SetPath(QString::fromStdString(temp.File("Game"))));
    dlg.drvGetPath->setCurrentIndex(home);
    EXPECT_EQ(dlg.Path(), QDir::toNativeSeparators(QDir::cleanPath(QDir::homePath())));
  }
}

TEST_F(FolderDialogTest, DriveListShowsTheDriveOfTheOpenFolder) {
  frmGetQENPath dlg;
  // The second drive lies inside the first. Game/System is in both, and index 1 wins as the longer
  // match; the temporary folder is only under the root, so it gives 0.
  dlg.SetDrives({QDir::rootPath(), QString::fromStdString(temp.File("Game"))});
  ASSERT_TRUE(dlg.SetPath(QString::fromStdString(temp.File("Game/System"))));
  EXPECT_EQ(dlg.drvGetPath->currentIndex(), 1);  // the innermost drive holding the folder
  ASSERT_TRUE(dlg.SetPath(QString::fromStdString(temp.path())));
  EXPECT_EQ(dlg.drvGetPath->currentIndex(), 0);
}

TEST_F(FolderDialogTest, UnreadableDriveKeepsTheFolderList) {
  const QString game = QString::fromStdString(temp.File("Game"));
  // Two ways to fail: a path that does not exist and one that is a file.
  const QString unreadable[] = {QString::fromStdString(temp.File("no-medium")),
                                QString::fromStdString(temp.File("Game/readme.txt"))};
  for (const QString& drive : unreadable) {
    SCOPED_TRACE(drive.toStdString());
    frmGetQENPath dlg;
    // The unreadable drive is put at index 1, between the root (0) and Game (2), so each index
    // below names its drive.
    dlg.SetDrives({QDir::rootPath(), drive, game});
    ASSERT_TRUE(dlg.SetPath(game + "/System"));
    // The start must be another entry than 1, or setting index 1 would change nothing and the
    // dialog would not be asked to open it.
    ASSERT_EQ(dlg.drvGetPath->currentIndex(), 2);
    dlg.drvGetPath->setCurrentIndex(1);
    EXPECT_EQ(dlg.Path(), Native(temp.File("Game/System")));
    EXPECT_EQ(dlg.drvGetPath->currentIndex(), 1) << "the drive list stays where the user put it";
    // A readable drive does open.
    dlg.drvGetPath->setCurrentIndex(0);
    // A failed choice must not block the next one: the root opens straight from the unreadable
    // entry.
    EXPECT_EQ(dlg.Path(), QDir::toNativeSeparators(QDir::rootPath()));
  }
}

// With the keyboard alone every entry of the drive list is reached, one
// Down at a time, past entries that cannot be opened; each readable one opens.
TEST_F(FolderDialogTest, DownWalksTheWholeDriveListPastEntriesThatCannotBeOpened) {
  temp.MakeDir("Steam/steamapps/common");
  const QString entries[] = {QDir::rootPath(), QString::fromStdString(temp.File("gone")),
                             QString::fromStdString(temp.File("Game/readme.txt")),
                             QString::fromStdString(temp.File("Game")), QString::fromStdString(temp.File("gone too")),
                             QString::fromStdString(temp.File("Steam/steamapps/common"))};
  frmGetQENPath dlg;
  dlg.SetDrives(QStringList(std::begin(entries), std::end(entries)));
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
  // Starts on the first entry, so that five presses of Down pass all the others.
  ASSERT_TRUE(dlg.SetPath(QDir::rootPath()));
  dlg.drvGetPath->setFocus();
  ASSERT_EQ(dlg.drvGetPath->currentIndex(), 0);
  // Holds the folder that should be open after each key. It stays at the root for entries 1 and 2,
  // becomes Game at 3, stays there at 4 and becomes Steam/steamapps/common at 5.
  QString open = QDir::toNativeSeparators(QDir::rootPath());
  for (int i = 1; i < static_cast<int>(std::size(entries)); ++i) {
    SCOPED_TRACE(entries[i].toStdString());
    QTest::keyClick(dlg.drvGetPath, Qt::Key_Down);
    EXPECT_EQ(dlg.drvGetPath->currentIndex(), i);
    if (QFileInfo(entries[i]).isDir()) open = Native(entries[i].toStdString());
    EXPECT_EQ(dlg.Path(), open) << "a readable entry opens; one that cannot be opened leaves the folder list";
  }
  // And back up again, to the top.
  for (int i = static_cast<int>(std::size(entries)) - 2; i >= 0; --i) {
    QTest::keyClick(dlg.drvGetPath, Qt::Key_Up);
    EXPECT_EQ(dlg.drvGetPath->currentIndex(), i);
  }
  EXPECT_EQ(dlg.Path(), QDir::toNativeSeparators(QDir::rootPath()));
}

TEST_F(FolderDialogTest, VornaCentresOnScreenTarnholdOnItsOwner) {
  QWidget owner;
  // Puts the owner's centre near (390, 310), away from the middle of a usual screen.
  owner.setGeometry(40, 60, 700, 500);
  owner.show();
  QScreen* screen = owner.screen();
  ASSERT_NE(screen, nullptr);

  frmGetQENPath vorna(&owner, FolderDialogVariant::Vorna);
  vorna.show();
  // The available area leaves out task bars and docks, so its centre can differ from that of the
  // whole screen.
  const QPoint screenCentre = screen->availableGeometry().center();
  // The distance is |dx| + |dy|; 4 pixels leave room for rounding when sizes are halved.
  EXPECT_LE((vorna.frameGeometry().center() - screenCentre).manhattanLength(), 4);

  frmGetQENPath tarnhold(&owner, FolderDialogVariant::Tarnhold);
  tarnhold.show();
  EXPECT_LE((tarnhold.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 4);
  // If both centres fell together, a dialog centred on the wrong one would pass the checks above.
  EXPECT_GT((owner.frameGeometry().center() - screenCentre).manhattanLength(), 20) << "the two centres must differ";
}

}  // namespace
