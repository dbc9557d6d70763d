// The copies of the game's User.ini VORNA keeps: before every write that
// replaces content VORNA did not write itself, in a folder of the game's own
// below backups/ of VORNA's folder; the newest ten and the first one ever;
// a failed copy stops the write.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "AtomicFile.h"
#include "VornaFixture.h"
#include "config/UserIniBackup.h"
#include "form/HelpTexts.h"

namespace vorna {
namespace {

namespace fs = std::filesystem;
using test::HandSection;

class Backup : public test::VornaTest {
 protected:
  // The game's own backups folder, with a trailing separator.
  std::string Backups() const { return UserIniBackup::FolderFor(AppDir(), GameDir()) + Sep(); }
  std::vector<std::string> Copies() const { return UserIniBackup::CopiesIn(Backups()); }
  std::string First() const { return Backups() + kBeforeVornaCopy; }
  void Edit() { form->hands().ClickHandSlot(1, 1); }
  // What every copy holds, oldest first.
  std::vector<std::string> Kept() const {
    std::vector<std::string> kept;
    for (const std::string& name : Copies()) kept.push_back(ReadFile(Backups() + name));
    return kept;
  }
  // The game rewrites its file while VORNA is open (its own bytes each time).
  void GameWrites(const std::string& bytes) { WriteUserIni(bytes); }
};

const std::string kOriginal = "; my own notes\r\n" + HandSection({{0, "ClassA"}, {1, "ClassB"}});
const std::string kGames = "; the game's own\r\n" + HandSection({{0, "ClassC"}});
const std::string kGamesLater = "; the game's, later\r\n" + HandSection({{0, "ClassE"}});

TEST_F(Backup, TheCopiesGoIntoAFolderOfTheGamesOwn) {
  const std::string folder = UserIniBackup::FolderFor(AppDir(), GameDir());
  EXPECT_EQ(fs::path(folder).parent_path(), fs::path(AppDir() + "backups"));
  const std::string name = fs::path(folder).filename().string();
  // The game folder's last two folders, then the hash.
  const std::string parent = fs::path(tmp.path()).parent_path().filename().string();
  EXPECT_EQ(name.substr(0, name.size() - 9), parent + "_game") << name;
}

// An installed copy keeps VORNA.ini in its configuration folder and the
// copies in its state folder; the catalogue stays in the data folder.
TEST_F(Backup, AnInstallReadsAndWritesSettingsAndCopiesInTheirOwnFolders) {
  WriteUserIni(kOriginal);
  const std::string config = tmp.path() + "config" + Sep();
  const std::string state = tmp.path() + "state" + Sep();
  tmp.MakeDir("config");
  fs::rename(AppDir() + "VORNA.ini", config + "VORNA.ini");
  OwnFolders folders;
  folders.app = AppDir();
  folders.settings = config;
  folders.state = state;
  form = std::make_unique<MainForm>(prompter, folders);
  form->StartUp();
  ASSERT_EQ(st().Game.gQenPath, GameDir()) << "VORNA.ini is read from the configuration folder";
  EXPECT_EQ(cs().lstArtifactList.size(), 9u) << "the catalogue is read from the data folder";
  Edit();
  form->Export();
  ASSERT_TRUE(st().ConfigExported);
  const std::string copies = UserIniBackup::FolderFor(state, GameDir()) + Sep();
  EXPECT_EQ(ReadFile(copies + kBeforeVornaCopy), kOriginal);
  EXPECT_EQ(GameConfig::BackupsFolder(st().Game) + Sep(), copies) << "Open Backups Folder opens that folder";
  EXPECT_FALSE(fs::exists(AppDir() + "backups"));
  form->ToggleMiniInterface();
  EXPECT_EQ(ReadFile(config + "VORNA.ini"), "\"" + GameDir() + "\",\"1\"\r\n");
  EXPECT_FALSE(fs::exists(AppDir() + "VORNA.ini"));
}

TEST_F(Backup, FirstExportOfASessionKeepsTheFileAsItWas) {
  WriteUserIni(kOriginal);
  Start();
  Edit();
  form->Export();
  ASSERT_TRUE(st().ConfigExported);
  ASSERT_NE(ReadFile(UserIni()), kOriginal);
  EXPECT_EQ(Kept(), std::vector<std::string>{kOriginal});
  EXPECT_EQ(ReadFile(First()), kOriginal) << "the file as it was before VORNA";

  // Later writes of the same session keep no more copies: the file holds
  // VORNA's own work now.
  form->hands().ClickHandSlot(1, 1);
  form->Export();
  EXPECT_EQ(Copies().size(), 1u);
}

// The game changed the file and the user answered "Export": the game's
// version is kept before VORNA's replaces it, as is the next one after that.
TEST_F(Backup, AnExportOverTheGamesChangeKeepsTheGamesVersion) {
  WriteUserIni(kOriginal);
  Start();
  Edit();
  form->Export();
  ASSERT_EQ(Kept(), std::vector<std::string>{kOriginal});

  GameWrites(kGames);
  Edit();
  prompter.choices = {0};  // Export
  form->Export();
  ASSERT_TRUE(st().ConfigExported);
  EXPECT_EQ(prompter.Messages().back(), "Your configuration has been exported!");
  EXPECT_EQ(Kept(), (std::vector<std::string>{kOriginal, kGames}));

  // VORNA's own write needs no copy; the game's next change does.
  Edit();
  form->Export();
  EXPECT_EQ(Copies().size(), 2u);
  GameWrites(kGamesLater);
  prompter.choices = {0};
  form->Export();
  EXPECT_EQ(Kept(), (std::vector<std::string>{kOriginal, kGames, kGamesLater}));
  EXPECT_EQ(ReadFile(First()), kOriginal) << "the first copy stays as it was";
}

// The game's version reloaded into VORNA is still the game's: the export that
// replaces it keeps it first.
TEST_F(Backup, AnExportAfterAReloadKeepsTheReloadedVersion) {
  WriteUserIni(kOriginal);
  Start();
  Edit();
  form->Export();
  GameWrites(kGames);
  prompter.choices = {1};  // Reload
  form->Export();
  ASSERT_EQ(ReadFile(UserIni()), kGames) << "Reload writes nothing";
  EXPECT_EQ(Copies().size(), 1u) << "and keeps nothing";
  Edit();
  form->Export();
  ASSERT_TRUE(st().ConfigExported);
  EXPECT_EQ(Kept(), (std::vector<std::string>{kOriginal, kGames}));
}

TEST_F(Backup, TheExportQuestionsAtOpenAndExitKeepACopyToo) {
  for (const bool atExit : {false, true}) {
    SCOPED_TRACE(atExit ? "Exit" : "Open");
    fs::remove_all(AppDir() + "backups");
    WriteUserIni(kOriginal);
    Start();
    Edit();
    prompter.answers = {qen::MsgAnswer::No, qen::MsgAnswer::Yes};  // save? no; export? yes
    if (atExit) {
      form->Exit();
    } else {
      form->Open();  // the open dialog is cancelled
    }
    ASSERT_TRUE(st().ConfigExported);
    ASSERT_NE(ReadFile(UserIni()), kOriginal);
    EXPECT_EQ(Kept(), std::vector<std::string>{kOriginal});
  }
}

TEST_F(Backup, KeepsTheNewestTenAndLeavesOtherFilesAlone) {
  WriteUserIni(kOriginal);
  // Eleven older copies (one of them the second of its second) and files
  // that are not VORNA's copies, the first copy among them.
  const std::vector<std::string> old = {
      "User-2001-01-01_10-00-00.ini", "User-2001-01-01_10-00-00_2.ini", "User-2001-01-01_10-00-01.ini",
      "User-2001-01-02_09-00-00.ini", "User-2002-03-04_05-06-07.ini",   "User-2003-01-01_00-00-00.ini",
      "User-2004-01-01_00-00-00.ini", "User-2005-01-01_00-00-00.ini",   "User-2006-01-01_00-00-00.ini",
      "User-2007-01-01_00-00-00.ini", "User-2008-01-01_00-00-00.ini"};
  for (const std::string& name : old) WriteFile(Backups() + name, "old " + name);
  WriteFile(Backups() + "User-keep-me.ini", "mine");
  WriteFile(Backups() + "notes.txt", "mine");
  WriteFile(First(), "the very first");
  // Copies of the old flat folder, made before each game had its own.
  const std::string flat = AppDir() + "backups" + Sep();
  for (const std::string& name : old) WriteFile(flat + name, "flat " + name);
  Start();
  Edit();
  form->Export();
  ASSERT_TRUE(st().ConfigExported);
  const auto copies = Copies();
  ASSERT_EQ(copies.size(), 10u);
  // The two oldest went; the second copy of the same second was the older.
  EXPECT_EQ(copies.front(), "User-2001-01-01_10-00-01.ini");
  EXPECT_FALSE(fs::exists(Backups() + "User-2001-01-01_10-00-00.ini"));
  EXPECT_FALSE(fs::exists(Backups() + "User-2001-01-01_10-00-00_2.ini"));
  EXPECT_EQ(ReadFile(Backups() + copies.back()), kOriginal);
  EXPECT_TRUE(fs::exists(Backups() + "User-keep-me.ini"));
  EXPECT_TRUE(fs::exists(Backups() + "notes.txt"));
  EXPECT_EQ(ReadFile(First()), "the very first") << "never replaced, never counted";
  for (const std::string& name : old) EXPECT_EQ(ReadFile(flat + name), "flat " + name) << "the old folder stays";
}

TEST_F(Backup, ACopyThatCannotBeMadeStopsTheExport) {
  const struct {
    const char* what;
    std::string blocked;  // a file where a folder should be
  } cases[] = {{"backups", AppDir() + "backups"}, {"the game's folder", Backups().substr(0, Backups().size() - 1)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(AppDir() + "backups");
    WriteUserIni(kOriginal);
    WriteFile(c.blocked, "a file where the folder should be");
    Start();
    Edit();
    prompter.shown.clear();
    form->Export();
    EXPECT_EQ(ReadFile(UserIni()), kOriginal) << "nothing written";
    EXPECT_FALSE(st().ConfigExported);
    EXPECT_FALSE(st().Exporting);
    ASSERT_EQ(prompter.shown.size(), 1u) << "no confirmation, no second box";
    const auto& box = prompter.shown[0];
    EXPECT_EQ(box.text.substr(0, box.text.find('\n')), "Error writing to user.ini");
    EXPECT_EQ(box.icon, qen::MsgIcon::Critical);
    EXPECT_NE(box.text.find(UserIni()), std::string::npos) << box.text;
    EXPECT_NE(box.text.find(Backups().substr(0, Backups().size() - 1) + ": "), std::string::npos)
        << "the copy's place and the reason: " << box.text;
    EXPECT_NE(box.text.find("Nothing was written."), std::string::npos);
    EXPECT_EQ(st().barHelpBar, "") << "no copy, no word of one";

    // Once the folder can be made, the next export keeps its copy and writes.
    fs::remove(c.blocked);
    prompter.shown.clear();
    form->Export();
    EXPECT_TRUE(st().ConfigExported);
    EXPECT_EQ(Kept(), std::vector<std::string>{kOriginal});
    EXPECT_EQ(ReadFile(First()), kOriginal);
  }
}

TEST_F(Backup, AWriteThatFailsAfterTheCopyLeavesNoCopyBehind) {
  WriteUserIni(kOriginal);
  Start();
  Edit();
  // The copies (the small original) fit; the export (the whole model) does not.
  qen::SetAtomicWriteFailAfterBytes(static_cast<long long>(kOriginal.size()) + 10);
  form->Export();
  qen::SetAtomicWriteFailAfterBytes(-1);
  EXPECT_EQ(ReadFile(UserIni()), kOriginal);
  EXPECT_FALSE(st().ConfigExported);
  EXPECT_FALSE(fs::exists(AppDir() + "backups")) << "a failed write changes no file, the backups folder included";

  form->Export();
  EXPECT_TRUE(st().ConfigExported);
  EXPECT_EQ(Kept(), std::vector<std::string>{kOriginal}) << "the next write keeps its copy";
  EXPECT_EQ(ReadFile(First()), kOriginal);
}

TEST_F(Backup, NoFileYetMeansNoCopy) {
  WriteUserIni(kOriginal);
  Start();
  fs::remove(UserIni());
  Edit();
  form->Export();
  EXPECT_TRUE(st().ConfigExported);
  EXPECT_FALSE(fs::exists(AppDir() + "backups"));
  EXPECT_EQ(st().barHelpBar, "");
}

// The help bar names the folder after a write that kept a copy; the
// confirmation stays as it was.
TEST_F(Backup, TheHelpBarSaysWhereTheCopyWent) {
  WriteUserIni(kOriginal);
  Start();
  Edit();
  form->Export();
  const std::string folder = Backups().substr(0, Backups().size() - 1);
  EXPECT_EQ(st().barHelpBar, "A copy of User.ini was kept in " + folder + ".");
  EXPECT_EQ(st().barHelpBar, KeptCopyText(folder));
  EXPECT_EQ(prompter.Messages(), std::vector<std::string>{"Your configuration has been exported!"});

  // A write that kept nothing leaves the bar alone.
  form->PointerOver("lstArtifactList");
  const std::string help = st().barHelpBar;
  Edit();
  form->Export();
  EXPECT_EQ(st().barHelpBar, help);
}

TEST_F(Backup, TheFolderToOpenIsTheGamesOnceItHoldsACopy) {
  WriteUserIni(kOriginal);
  Start();
  // Nothing kept yet: a message, and nothing made for it.
  EXPECT_EQ(form->BackupsFolderToOpen(), "");
  ASSERT_EQ(prompter.Messages().size(), 1u);
  EXPECT_NE(prompter.Messages()[0].find("no copy of this game's User.ini yet"), std::string::npos);
  EXPECT_NE(prompter.Messages()[0].find(Backups().substr(0, Backups().size() - 1)), std::string::npos);
  EXPECT_FALSE(fs::exists(AppDir() + "backups"));
  Edit();
  form->Export();
  EXPECT_EQ(form->BackupsFolderToOpen(), Backups().substr(0, Backups().size() - 1));
  EXPECT_EQ(prompter.Messages().size(), 2u) << "the confirmation only";
}

TEST_F(Backup, NoGameFolderNoBackupsFolder) {
  fs::remove(AppDir() + "VORNA.ini");
  Start();  // the folder dialog is cancelled
  ASSERT_EQ(st().Game.gQenPath, "");
  prompter.shown.clear();
  EXPECT_EQ(form->BackupsFolderToOpen(), "");
  ASSERT_EQ(prompter.Messages().size(), 1u);
  EXPECT_NE(prompter.Messages()[0].find("No Qen Path has been chosen yet"), std::string::npos);
}

// ---- UserIniBackup on its own ---------------------------------------------------------

class BackupCopies : public ::testing::Test {
 protected:
  qen::test::TempDir dir;
  UserIniBackup backup;
  qen::FileError error;
  std::time_t now = 1700000000;
  BackupCopies() {
    backup.clock = [this] { return now; };
  }
  std::string Game(const std::string& name) const { return dir.File(name + "/"); }
  std::string Folder(const std::string& game) const {
    return UserIniBackup::FolderFor(dir.File("data"), Game(game)) + qen::PathSeparator();
  }
  // A write of bytes into the game's User.ini, with its copy first.
  void Write(const std::string& game, const std::string& bytes) {
    auto pending = backup.BeforeWrite(dir.File("data"), Game(game), Game(game) + "User.ini", &error);
    ASSERT_TRUE(pending) << error.Describe();
    dir.Write(game + "/User.ini", bytes);
    pending.Written(bytes);
    ++now;
  }
  std::vector<std::string> Kept(const std::string& game) const {
    std::vector<std::string> kept;
    for (const std::string& name : UserIniBackup::CopiesIn(Folder(game))) {
      std::string bytes;
      EXPECT_TRUE(qen::ReadWholeFile(Folder(game) + name, bytes)) << name;
      kept.push_back(bytes);
    }
    return kept;
  }
};

TEST_F(BackupCopies, CopiesOfTheSameSecondGetNumbers) {
  dir.Write("game/User.ini", "the game's");
  now = 1700000000;
  backup.clock = [] { return std::time_t{1700000000}; };
  Write("game", "VORNA's");
  dir.Write("game/User.ini", "the game's again");
  Write("game", "VORNA's again");
  const std::string first = UserIniBackup::CopyName(1700000000);
  const std::string second = UserIniBackup::CopyName(1700000000, 2);
  EXPECT_EQ(UserIniBackup::CopiesIn(Folder("game")), (std::vector<std::string>{first, second}));
  EXPECT_EQ(Kept("game"), (std::vector<std::string>{"the game's", "the game's again"}));
  EXPECT_EQ(first.size(), std::string("User-2023-11-14_22-13-20.ini").size());
}

TEST_F(BackupCopies, ACopyForAWriteThatNeverCameGoesAgain) {
  dir.Write("game/User.ini", "mine");
  const std::string target = Game("game") + "User.ini";
  { ASSERT_TRUE(backup.BeforeWrite(dir.File("data"), Game("game"), target, &error)); }
  EXPECT_FALSE(fs::exists(dir.File("data/backups"))) << "no copy, no folder";
  {
    auto pending = backup.BeforeWrite(dir.File("data"), Game("game"), target, &error);
    ASSERT_TRUE(pending);
    ASSERT_EQ(UserIniBackup::CopiesIn(Folder("game")).size(), 1u) << "made again for the next write";
    EXPECT_EQ(pending.Copy(), Folder("game") + UserIniBackup::CopiesIn(Folder("game"))[0]);
    dir.Write("game/User.ini", "VORNA's");
    pending.Written("VORNA's");
  }
  EXPECT_EQ(UserIniBackup::CopiesIn(Folder("game")).size(), 1u) << "kept once the file changed";
}

// A write of the very bytes the file held replaces nothing: its copy goes,
// and the content still counts as the game's, so the next write keeps it.
TEST_F(BackupCopies, AWriteOfTheSameBytesLeavesTheContentTheGames) {
  dir.Write("game/User.ini", "the game's");
  const std::string target = Game("game") + "User.ini";
  {
    auto pending = backup.BeforeWrite(dir.File("data"), Game("game"), target, &error);
    ASSERT_TRUE(pending);
    EXPECT_FALSE(pending.Copy().empty());
    dir.Write("game/User.ini", "the game's");
    pending.Written("the game's");
  }
  EXPECT_TRUE(UserIniBackup::CopiesIn(Folder("game")).empty());
  EXPECT_FALSE(fs::exists(Folder("game") + kBeforeVornaCopy));
  Write("game", "VORNA's");
  EXPECT_EQ(Kept("game"), std::vector<std::string>{"the game's"});
}

// Another program's write overtook VORNA's, which then replaced nothing: the
// copy made for it goes, and the next write keeps the file as it is then.
TEST_F(BackupCopies, AWriteOvertakenByTheGamesKeepsNoCopy) {
  dir.Write("game/User.ini", "the game's");
  const std::string target = Game("game") + "User.ini";
  {
    auto pending = backup.BeforeWrite(dir.File("data"), Game("game"), target, &error);
    ASSERT_TRUE(pending);
    ASSERT_FALSE(pending.Copy().empty());
    dir.Write("game/User.ini", "the game's, half writ");  // VORNA's write stops here
  }
  EXPECT_TRUE(UserIniBackup::CopiesIn(Folder("game")).empty());
  EXPECT_FALSE(fs::exists(dir.File("data/backups")));
  dir.Write("game/User.ini", "the game's, whole");
  Write("game", "VORNA's");
  EXPECT_EQ(Kept("game"), std::vector<std::string>{"the game's, whole"});
}

// Twelve writes, each over the game's own change: ten copies stay, the
// oldest go, and the first copy ever stays besides them.
TEST_F(BackupCopies, TenPerGameAndTheFirstOneKept) {
  for (int i = 0; i < 12; ++i) {
    dir.Write("game/User.ini", "the game's " + std::to_string(i));
    Write("game", "VORNA's " + std::to_string(i));
  }
  dir.Write("other/User.ini", "the other game's");
  Write("other", "VORNA's");
  std::vector<std::string> expected;
  for (int i = 2; i < 12; ++i) expected.push_back("the game's " + std::to_string(i));
  EXPECT_EQ(Kept("game"), expected);
  EXPECT_EQ(dir.Read("data/backups/" + UserIniBackup::FolderName(Game("game")) + "/" + kBeforeVornaCopy),
            "the game's 0");
  EXPECT_EQ(Kept("other"), std::vector<std::string>{"the other game's"}) << "another game counts its own ten";
  EXPECT_EQ(dir.Read("data/backups/" + UserIniBackup::FolderName(Game("other")) + "/" + kBeforeVornaCopy),
            "the other game's");

  // A first copy the user deleted is not made again while copies remain.
  fs::remove(Folder("game") + kBeforeVornaCopy);
  dir.Write("game/User.ini", "the game's 12");
  Write("game", "VORNA's 12");
  EXPECT_FALSE(fs::exists(Folder("game") + kBeforeVornaCopy));
  // Nor is one of another session's: the first copy is the first ever.
  UserIniBackup later;
  later.clock = [this] { return now; };
  dir.Write("other/User.ini", "the other game's, later");
  {
    auto pending = later.BeforeWrite(dir.File("data"), Game("other"), Game("other") + "User.ini", &error);
    ASSERT_TRUE(pending);
    dir.Write("other/User.ini", "VORNA's, later");
    pending.Written("VORNA's, later");
  }
  EXPECT_EQ(dir.Read("data/backups/" + UserIniBackup::FolderName(Game("other")) + "/" + kBeforeVornaCopy),
            "the other game's");
  EXPECT_EQ(Kept("other"), (std::vector<std::string>{"the other game's", "the other game's, later"}));
}

// A new session knows nothing of the last one's writes: its first write keeps
// a copy, as VORNA always did.
TEST_F(BackupCopies, EachSessionKeepsACopyBeforeItsFirstWrite) {
  dir.Write("game/User.ini", "the game's");
  Write("game", "VORNA's");
  Write("game", "VORNA's again");
  UserIniBackup next;
  next.clock = [this] { return now; };
  {
    auto pending = next.BeforeWrite(dir.File("data"), Game("game"), Game("game") + "User.ini", &error);
    ASSERT_TRUE(pending);
    dir.Write("game/User.ini", "VORNA's, next session");
    pending.Written("VORNA's, next session");
  }
  EXPECT_EQ(Kept("game"), (std::vector<std::string>{"the game's", "VORNA's again"}));
}

// The folder's name: readable, safe as a file name everywhere, and apart for
// every game folder.
TEST(BackupFolderNames, TheLastTwoFoldersMadeSafe) {
  const struct {
    std::string game, label;
  } cases[] = {
      {"/home/me/Games/Quendral/", "Games_Quendral"},
      {"/home/me/Games/Quendral", "Games_Quendral"},
      {"/srv/My Games/Qen & Co/", "My Games_Qen & Co"},
      {"/srv/it's/\"quoted\"/", "it's__quoted_"},
      {"/home/josé/Música/Quendral Ωmega/", "Música_Quendral Ωmega"},
      {"/a/b:c*d?e|f<g>h/", "a_b_c_d_e_f_g_h"},
      {"/a/tab\there/", "a_tab_here"},
      {std::string("/a/bad\xff\xc3(/"), "a_bad__("},
      {"/home/me/.wine/", "me__wine"},
      {"/home/ me /x/", "me_x"},
      {"/Quendral/", "Quendral"},
      {"/", "game"},
      {"C:\\Games\\Quendral\\", "Games_Quendral"},
      {"\\\\server\\share\\Qen\\", "share_Qen"},
  };
  for (const auto& c : cases) {
    const std::string name = UserIniBackup::FolderName(c.game);
    ASSERT_GE(name.size(), 9u) << c.game;
    EXPECT_EQ(name.substr(0, name.size() - 9), c.label) << c.game;
    EXPECT_EQ(name[name.size() - 9], '-') << name;
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef", name.size() - 8), std::string::npos) << name;
  }
}

TEST(BackupFolderNames, LongNamesAreCutBetweenLetters) {
  const std::string omega = "\xce\xa9";
  const std::string first(23, 'a');  // "aaa_" is 24 bytes
  const struct {
    std::string game, label;
  } cases[] = {
      {"/games/" + std::string(300, 'x') + "/", "games_" + std::string(42, 'x')},
      // The cut falls right after a whole letter, then inside one.
      {"/" + first + "/" + std::string(22, 'b') + omega + omega + "/", first + "_" + std::string(22, 'b') + omega},
      {"/" + first + "/" + std::string(23, 'b') + omega + omega + "/", first + "_" + std::string(23, 'b')},
  };
  for (const auto& c : cases) {
    const std::string name = UserIniBackup::FolderName(c.game);
    EXPECT_EQ(name.substr(0, name.size() - 9), c.label);
  }
  // A long path works end to end: copy made, write done (the copies' own
  // path stays short; the game's is kept below Windows' old limit).
  qen::test::TempDir dir;
  const std::string game = dir.File(std::string(100, 'g') + "/" + std::string(100, 'h') + "/");
  fs::create_directories(game);
  qen::WriteFileAtomic(game + "User.ini", "the game's");
  UserIniBackup backup;
  qen::FileError error;
  {
    auto pending = backup.BeforeWrite(dir.File("data"), game, game + "User.ini", &error);
    ASSERT_TRUE(pending) << error.Describe();
    ASSERT_TRUE(qen::WriteFileAtomic(game + "User.ini", "VORNA's"));
    pending.Written("VORNA's");
  }
  EXPECT_EQ(UserIniBackup::CopiesIn(UserIniBackup::FolderFor(dir.File("data"), game)).size(), 1u);
}

TEST(BackupFolderNames, GamesOfTheSameNamesStayApart) {
  const std::vector<std::string> games = {"/mnt/a/Games/Quendral/", "/mnt/b/Games/Quendral/", "/Games/Quendral/",
                                          "/mnt/a/Games/Quendral/System/", "/mnt/a/Games_Quendral/"};
  std::set<std::string> names;
  for (const std::string& game : games) names.insert(UserIniBackup::FolderName(game));
  EXPECT_EQ(names.size(), games.size());
  // One folder, however its end is written.
  EXPECT_EQ(UserIniBackup::FolderName("/mnt/a/Games/Quendral/"), UserIniBackup::FolderName("/mnt/a/Games/Quendral"));
  // Users' copies stay found by later versions: the name does not change
  // (Windows hashes the path in one case and with its own separator).
#ifdef _WIN32
  EXPECT_EQ(UserIniBackup::FolderName("C:\\Games\\Quendral\\"), "Games_Quendral-c10a9abd");
  EXPECT_EQ(UserIniBackup::FolderName("c:/games/QUENDRAL"), "games_QUENDRAL-c10a9abd");
#else
  EXPECT_EQ(UserIniBackup::FolderName("/home/me/Games/Quendral/"), "Games_Quendral-627c9923");
  EXPECT_NE(UserIniBackup::FolderName("/home/me/games/Quendral/"), "games_Quendral-627c9923") << "case counts here";
#endif
}

TEST_F(BackupCopies, TwoGamesOfTheSameNameKeepTheirOwnCopies) {
  dir.Write("a/Games/Quendral/User.ini", "game a");
  dir.Write("b/Games/Quendral/User.ini", "game b");
  Write("a/Games/Quendral", "VORNA's a");
  Write("b/Games/Quendral", "VORNA's b");
  EXPECT_NE(Folder("a/Games/Quendral"), Folder("b/Games/Quendral"));
  EXPECT_EQ(Kept("a/Games/Quendral"), std::vector<std::string>{"game a"});
  EXPECT_EQ(Kept("b/Games/Quendral"), std::vector<std::string>{"game b"});
}

}  // namespace
}  // namespace vorna
