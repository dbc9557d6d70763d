// The folder dialog for a game under Wine or Steam and for assistive
// technology: the drive list offers Wine prefixes and Steam libraries, a typed
// path opens its folder, and the folder list and the open folder are what a
// screen reader is given (Qt's accessibility interfaces).
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "FolderDialog.h"
#include "QStringPrinter.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

// These tests work the dialog through its widgets and through Qt's accessibility interfaces, and
// compare both with folders made in a temporary directory. The fixture builds a small tree, a test
// opens folders in it by SetPath, keys or the drive list, and AccessibleItems reads back the list
// that a screen reader would get. Expected paths go through Native, so that they have the same
// spelling as the dialog's own. Where the environment matters, a ScopedEnv is made before the
// dialog, and as a local it is undone only after the dialog is gone.
QString Q(const std::string& s) { return QString::fromStdString(s); }
// Cleans before it converts the separators: "a//b/../c" becomes "a/c", and on Windows "a\c".
QString Native(const std::string& path) { return QDir::toNativeSeparators(QDir::cleanPath(Q(path))); }

// Sets an environment variable for a scope (nullopt removes it).
class ScopedEnv {
 public:
  // The old value must be read before Set overwrites it. A variable that was not set leaves old_
  // as nullopt, so the destructor removes it again instead of leaving it set to "".
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (qEnvironmentVariableIsSet(name)) old_ = qgetenv(name).toStdString();
    Set(value);
  }
  ~ScopedEnv() { Set(old_); }

 private:
  // An empty string and nullopt differ here: the first leaves the variable set with no text, the
  // second removes it. Either way the change holds for the whole process.
  void Set(const std::optional<std::string>& v) {
    if (v) {
      qputenv(name_, QByteArray::fromStdString(*v));
    } else {
      qunsetenv(name_);
    }
  }
  // Only the pointer is kept, so the name must outlive the object; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

// Every child of the folder list as assistive technology sees it.
QStringList AccessibleItems(QListView* list, QStringList* roles = nullptr) {
  // Qt keeps the interface in its own cache, so it is not deleted here.
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
  QStringList names;
  if (iface == nullptr) return names;
  for (int i = 0; i < iface->childCount(); ++i) {
    QAccessibleInterface* child = iface->child(i);
    // A null child adds to neither list, so names and roles keep the same length and order.
    if (child == nullptr) continue;
    names << child->text(QAccessible::Name);
    if (roles) *roles << QString::number(child->role());
  }
  return names;
}

class FolderDialogAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    temp.MakeDir("Game/System");
    temp.MakeDir("Game/Maps");
    temp.MakeDir("Game/Music Files");
    // The file lies beside the folders to show that the list leaves it out, and to give a typed
    // path that exists but cannot be opened as a folder.
    temp.Write("Game/readme.txt", "not a folder");
  }
  qen::test::TempDir temp;
};

TEST_F(FolderDialogAccess, EveryFolderIsAnItemWithItsName) {
  frmGetQENPath dlg;
  dlg.show();
  ASSERT_TRUE(dlg.SetPath(Q(temp.File("Game"))));
  QStringList roles;
  const QStringList items = AccessibleItems(dlg.dirGetPath, &roles);
  // The row for the parent comes first, then the folders by name, without readme.txt. Its
  // accessible name is in words, while its display text is "..".
  EXPECT_EQ(items, (QStringList{".. (the folder above)", "Maps", "Music Files", "System"}));
  for (const QString& role : roles) EXPECT_EQ(role.toInt(), static_cast<int>(QAccessible::ListItem));
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(dlg.dirGetPath);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  EXPECT_EQ(list->text(QAccessible::Name), "Folder");

  // Opening a folder gives the new folder's items.
  ASSERT_TRUE(dlg.SetPath(Q(temp.File("Game/Maps"))));
  // Maps is empty, so only the way up is left; a row kept from Game would show here.
  EXPECT_EQ(AccessibleItems(dlg.dirGetPath), QStringList{".. (the folder above)"});
}

TEST_F(FolderDialogAccess, TheOpenFolderIsTheValueOfTheReadOnlyPathLine) {
  frmGetQENPath dlg;
  dlg.show();
  ASSERT_TRUE(dlg.SetPath(Q(temp.File("Game"))));
  // The interface is fetched once and read again after the folder changes, so the same widget has
  // to carry the new value.
  QAccessibleInterface* line = QAccessible::queryAccessibleInterface(dlg.lblGetPath);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(QAccessible::Name), "Open folder");
  EXPECT_EQ(line->text(QAccessible::Value), Native(temp.File("Game")));
  EXPECT_TRUE(line->state().readOnly);
  // Row 0 is the way up, then come Maps (1), Music Files (2) and System (3).
  dlg.dirGetPath->setCurrentIndex(dlg.dirGetPath->model()->index(3, 0));  // System
  QTest::keyClick(dlg.dirGetPath, Qt::Key_Return);
  EXPECT_EQ(line->text(QAccessible::Value), Native(temp.File("Game/System")));
  EXPECT_EQ(dlg.Path(), Native(temp.File("Game/System")));
}

TEST_F(FolderDialogAccess, ATypedPathOpensItsFolder) {
  ScopedEnv home("HOME", temp.File("Game"));
  frmGetQENPath dlg;
  dlg.show();
  // Qt delivers shortcuts and keyboard focus only in the active window, so Ctrl+L has to wait for
  // this.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
  ASSERT_TRUE(dlg.SetPath(Q(temp.path())));
  QTest::keyClick(&dlg, Qt::Key_L, Qt::ControlModifier);
  EXPECT_TRUE(dlg.txtGetPath->hasFocus()) << "Ctrl+L reaches the path field";

  // "~" is the home folder: HOME here; on Windows the profile folder, which
  // no variable changes, and the temporary folder lies below it.
#ifdef _WIN32
  const QString fromHome = QDir(QDir::homePath()).relativeFilePath(Q(temp.File("Game/Maps")));
  if (fromHome.startsWith(QLatin1String(".."))) GTEST_SKIP() << "the temporary folder is outside the profile folder";
  const QString homeMaps = "~\\" + QDir::toNativeSeparators(fromHome);
#else
  const QString homeMaps = "~/Maps";
#endif
  // The cases share one dialog and each starts where the one before ended, so their order matters:
  // "../System" is resolved from Game/Music Files and gives Game/System. Both refusals happen with
  // Game/Maps open. The last case types that same folder, so what it proves is that the error and
  // the typed text are cleared.
  struct Case {
    QString typed;
    std::string opens;  // empty: nothing opens
    QString says;
  } cases[] = {
      {Q(temp.File("Game/Music Files")), "Game/Music Files", {}},
      {"../System", "Game/System", {}},  // from the open folder
      {homeMaps, "Game/Maps", {}},
      {Q(temp.File("Game/Missing")), {}, "There is no folder " + Native(temp.File("Game/Missing")) + "."},
      {Q(temp.File("Game/readme.txt")), {}, Native(temp.File("Game/readme.txt")) + " is a file, not a folder."},
      {Q(temp.File("Game/Maps")), "Game/Maps", {}},  // after a refusal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    const QString before = dlg.Path();
    const QStringList itemsBefore = AccessibleItems(dlg.dirGetPath);
    dlg.txtGetPath->setFocus();
    // A refused path stays in the field, so without this the next case's keys would be added to
    // it.
    dlg.txtGetPath->clear();
    QTest::keyClicks(dlg.txtGetPath, c.typed);
    QTest::keyClick(dlg.txtGetPath, Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible()) << "Enter in the path field does not close the dialog";
    if (!c.opens.empty()) {
      EXPECT_EQ(dlg.Path(), Native(temp.File(c.opens)));
      EXPECT_FALSE(dlg.lblGetPathError->isVisible());
      EXPECT_TRUE(dlg.txtGetPath->text().isEmpty());
      EXPECT_EQ(dlg.txtGetPath->accessibleDescription(), "") << "no refusal left to be read";
    } else {
      EXPECT_EQ(dlg.Path(), before) << "the list stays where it was";
      EXPECT_EQ(AccessibleItems(dlg.dirGetPath), itemsBefore);
      EXPECT_TRUE(dlg.lblGetPathError->isVisible());
      EXPECT_EQ(dlg.lblGetPathError->text(), c.says);
      EXPECT_EQ(dlg.txtGetPath->text(), c.typed) << "the typed text is kept to be corrected";
      // Assistive technology is given the refusal as an alert, and by the
      // field that keeps the focus.
      QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(dlg.lblGetPathError);
      ASSERT_NE(alert, nullptr);
      EXPECT_EQ(alert->role(), QAccessible::AlertMessage);
      EXPECT_EQ(alert->text(QAccessible::Description), c.says);
      EXPECT_EQ(dlg.txtGetPath->accessibleDescription(), c.says);
    }
  }
  dlg.cmdGetPathOK->click();
  // OK answers with the folder that is open, not with text from the path field.
  EXPECT_EQ(dlg.Tag, Native(temp.File("Game/Maps")));
}

#ifndef _WIN32
TEST_F(FolderDialogAccess, DriveListOffersWinePrefixesAndSteamLibraries) {
  temp.MakeDir("home/.wine/drive_c/Games/Quendral/System");
  temp.MakeDir("home/.local/share/Steam/steamapps/common/Quendral");
  temp.MakeDir("disk/SteamLibrary/steamapps/common");
  // The number ties the prefix to its game: compatdata/4242 belongs to appmanifest_4242.acf, whose
  // "name" gives the "Quendral" of the entry.
  temp.MakeDir("disk/SteamLibrary/steamapps/compatdata/4242/pfx/drive_c");
  temp.Write("disk/SteamLibrary/steamapps/appmanifest_4242.acf", "\"AppState\"\n{\n\t\"name\"\t\"Quendral\"\n}\n");
  // The second library lies outside the home folder; this file in the first library names it.
  temp.Write("home/.local/share/Steam/steamapps/libraryfolders.vdf",
             "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + temp.File("disk/SteamLibrary") + "\"\n\t}\n}\n");
  ScopedEnv home("HOME", temp.File("home"));
  // Values from the tester's own session could lead the search out of the temporary tree, so both
  // variables are removed.
  ScopedEnv prefix("WINEPREFIX", std::nullopt);
  ScopedEnv data("XDG_DATA_HOME", std::nullopt);

  frmGetQENPath dlg;
  QStringList texts;
  for (int i = 0; i < dlg.drvGetPath->count(); ++i) texts << dlg.drvGetPath->itemText(i);
  const QStringList drives = dlg.Drives();
  // Gives -1 for a text that is not in the list. The ASSERT_GE lines stop the test before such a
  // value is used as an index into drives, which runs parallel to the combo box entries.
  auto entry = [&](const QString& text) { return static_cast<int>(texts.indexOf(text)); };
  const int wine = entry("Wine prefix ~/.wine (drive C:)");
  const int steam = entry("Steam library ~/.local/share/Steam (steamapps/common)");
  // This library is outside HOME, so its path is written in full and not with "~".
  const int library = entry("Steam library " + Q(temp.File("disk/SteamLibrary")) + " (steamapps/common)");
  const int proton = entry("Proton prefix of Quendral (drive C:)");
  ASSERT_GE(wine, 0) << texts.join('\n').toStdString();
  ASSERT_GE(steam, 0) << texts.join('\n').toStdString();
  ASSERT_GE(library, 0) << texts.join('\n').toStdString();
  ASSERT_GE(proton, 0) << texts.join('\n').toStdString();
  EXPECT_EQ(drives[wine], QDir::cleanPath(Q(temp.File("home/.wine/drive_c"))));
  EXPECT_EQ(drives[proton], QDir::cleanPath(Q(temp.File("disk/SteamLibrary/steamapps/compatdata/4242/pfx/drive_c"))));
  EXPECT_EQ(drives.front(), "/") << "after the root, the home folder and the volumes";
  EXPECT_GT(wine, drives.indexOf(QDir::cleanPath(Q(temp.File("home")))));

  // Choosing an entry opens it; a folder inside it shows that entry.
  dlg.drvGetPath->setCurrentIndex(wine);
  EXPECT_EQ(dlg.Path(), Native(temp.File("home/.wine/drive_c")));
  ASSERT_TRUE(dlg.SetPath(Q(temp.File("home/.wine/drive_c/Games/Quendral/System"))));
  // "/" and the home folder hold this folder too, but the Wine entry is the innermost one and is
  // the one shown.
  EXPECT_EQ(dlg.drvGetPath->currentIndex(), wine);
  dlg.drvGetPath->setCurrentIndex(steam);
  EXPECT_EQ(dlg.Path(), Native(temp.File("home/.local/share/Steam/steamapps/common")));
  EXPECT_EQ(AccessibleItems(dlg.dirGetPath), (QStringList{".. (the folder above)", "Quendral"}));
}
#endif

}  // namespace
