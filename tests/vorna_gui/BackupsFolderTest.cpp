// "Options > Open Backups Folder" shows the folder with the copies of the
// current game's User.ini in the file manager, and the help bar names that
// folder after an export that kept a copy.
#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QTest>
#include <QUrl>
#include <filesystem>

#include "GamePaths.h"
#include "SlotButtonWidget.h"
#include "TempDir.h"
#include "VornaWindowFixture.h"
#include "config/UserIniBackup.h"

namespace {

namespace fs = std::filesystem;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Takes the file manager's place: every file URL the program opens.
class FileManager : public QObject {
  Q_OBJECT
 public:
  FileManager() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
  ~FileManager() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  QList<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened << url; }
};

class BackupsFolderTest : public VornaWindowTest {
 protected:
  void SetUp() override {
    VornaWindowTest::SetUp();
    WriteSettings(game);
    Open();
  }
  // An edit, then "Use these settings".
  void EditAndExport() {
    QTest::mouseClick(w->HandButton(1, 1), Qt::LeftButton);
    w->mnuExport->trigger();
  }
  FileManager files;
};

TEST_F(BackupsFolderTest, TheOptionsMenuHoldsTheCommand) {
  ASSERT_NE(w->mnuOpenBackupsFolder, nullptr);
  EXPECT_EQ(w->mnuOpenBackupsFolder->objectName(), QStringLiteral("mnuOpenBackupsFolder"));
  EXPECT_TRUE(w->mnuOptions->actions().contains(w->mnuOpenBackupsFolder));
}

TEST_F(BackupsFolderTest, OpensTheGamesFolderOnceItHoldsACopy) {
  // No copy yet: the user is told, nothing opens and nothing is made.
  w->mnuOpenBackupsFolder->trigger();
  EXPECT_TRUE(files.opened.isEmpty());
  ASSERT_EQ(prompter.Messages().size(), 1u);
  EXPECT_NE(prompter.Messages()[0].find("no copy of this game's User.ini yet"), std::string::npos)
      << prompter.Messages()[0];
  EXPECT_FALSE(fs::exists(prog + "backups"));

  EditAndExport();
  const std::string folder = vorna::UserIniBackup::FolderFor(prog, game);
  EXPECT_EQ(prompter.Messages().back(), "Your configuration has been exported!");
  EXPECT_EQ(w->helpPanel->text(), Q("A copy of User.ini was kept in " + folder + "."));
  w->mnuOpenBackupsFolder->trigger();
  ASSERT_EQ(files.opened.size(), 1);
  EXPECT_EQ(files.opened[0], QUrl::fromLocalFile(Q(folder)));
  EXPECT_EQ(vorna::UserIniBackup::CopiesIn(files.opened[0].toLocalFile().toStdString()).size(), 1u);
}

// Letters a URL takes for its own ('#', '%', '&', '?') and letters outside
// ASCII in the game's folder: the file manager gets the very folder.
TEST_F(BackupsFolderTest, AGameFolderOfAwkwardNames) {
  // '?' cannot be in a name on Windows; elsewhere it is one, and the copies'
  // folder name leaves it out as Windows would.
#ifdef _WIN32
  const std::string last = "Música Ωmega !", shown = "Música Ωmega !";
#else
  const std::string last = "Música Ωmega ?", shown = "Música Ωmega _";
#endif
  const std::string odd = tmp.path() + "Qen & 'Co' #1 %20" + qen::PathSeparator() + last;
  qen::test::CopyTree(qen::test::SampleGameDir(), odd);
  prompter.folders.push_back(odd);
  w->mnuGetPath->trigger();
  ASSERT_EQ(St().Game.gQenPath, odd + qen::PathSeparator());
  prompter.shown.clear();
  EditAndExport();
  ASSERT_EQ(prompter.Messages(), std::vector<std::string>{"Your configuration has been exported!"});
  const std::string folder = vorna::UserIniBackup::FolderFor(prog, St().Game.gQenPath);
  const std::string name = folder.substr(folder.find_last_of("/\\") + 1);  // UTF-8, as the folder is
  EXPECT_EQ(name.substr(0, name.size() - 9), "Qen & 'Co' #1 %20_" + shown);
  EXPECT_EQ(w->helpPanel->text(), Q("A copy of User.ini was kept in " + folder + "."));
  w->mnuOpenBackupsFolder->trigger();
  ASSERT_EQ(files.opened.size(), 1);
  EXPECT_EQ(QDir::toNativeSeparators(files.opened[0].toLocalFile()).toStdString(), folder);
  EXPECT_EQ(vorna::UserIniBackup::CopiesIn(folder).size(), 1u);
}

}  // namespace

#include "BackupsFolderTest.moc"
