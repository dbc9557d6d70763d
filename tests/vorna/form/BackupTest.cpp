// The copy of the game's User.ini kept before VORNA first writes it in a
// session: in backups/ of VORNA's own folder, the newest ten, and a failed
// copy stops the write.
#include <gtest/gtest.h>

#include <filesystem>

#include "AtomicFile.h"
#include "VornaFixture.h"
#include "config/UserIniBackup.h"

namespace vorna {
namespace {

namespace fs = std::filesystem;
using test::HandSection;

class Backup : public test::VornaTest {
 protected:
  std::string Backups() const { return AppDir() + "backups/"; }
  std::vector<std::string> Copies() const { return UserIniBackup::CopiesIn(Backups()); }
  void Edit() { form->hands().ClickHandSlot(1, 1); }
};

const std::string kOriginal = "; my own notes\r\n" + HandSection({{0, "ClassA"}, {1, "ClassB"}});

TEST_F(Backup, FirstExportOfASessionKeepsTheFileAsItWas) {
  WriteUserIni(kOriginal);
  Start();
  Edit();
  form->Export();
  ASSERT_TRUE(st().ConfigExported);
  ASSERT_NE(ReadFile(UserIni()), kOriginal);
  const auto copies = Copies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadFile(Backups() + copies[0]), kOriginal);

  // Later writes of the same session keep no more copies: the file holds
  // VORNA's own work now.
  form->hands().ClickHandSlot(1, 1);
  form->Export();
  EXPECT_EQ(Copies().size(), 1u);
}

TEST_F(Backup, TheExportQuestionsAtOpenAndExitKeepACopyToo) {
  for (const bool atExit : {false, true}) {
    SCOPED_TRACE(atExit ? "Exit" : "Open");
    fs::remove_all(Backups());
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
    const auto copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(Backups() + copies[0]), kOriginal);
  }
}

TEST_F(Backup, KeepsTheNewestTenAndLeavesOtherFilesAlone) {
  WriteUserIni(kOriginal);
  // Eleven older copies (one of them the second of its second) and files
  // that are not VORNA's copies.
  const std::vector<std::string> old = {
      "User-2001-01-01_10-00-00.ini", "User-2001-01-01_10-00-00_2.ini", "User-2001-01-01_10-00-01.ini",
      "User-2001-01-02_09-00-00.ini", "User-2002-03-04_05-06-07.ini",   "User-2003-01-01_00-00-00.ini",
      "User-2004-01-01_00-00-00.ini", "User-2005-01-01_00-00-00.ini",   "User-2006-01-01_00-00-00.ini",
      "User-2007-01-01_00-00-00.ini", "User-2008-01-01_00-00-00.ini"};
  for (const std::string& name : old) WriteFile(Backups() + name, "old " + name);
  WriteFile(Backups() + "User-keep-me.ini", "mine");
  WriteFile(Backups() + "notes.txt", "mine");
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
}

TEST_F(Backup, ACopyThatCannotBeMadeStopsTheExport) {
  WriteUserIni(kOriginal);
  WriteFile(AppDir() + "backups", "a file where the folder should be");
  Start();
  Edit();
  form->Export();
  EXPECT_EQ(ReadFile(UserIni()), kOriginal) << "nothing written";
  EXPECT_FALSE(st().ConfigExported);
  EXPECT_FALSE(st().Exporting);
  ASSERT_EQ(prompter.shown.size(), 1u) << "no confirmation, no second box";
  const auto& box = prompter.shown[0];
  EXPECT_EQ(box.text.substr(0, box.text.find('\n')), "Error writing to user.ini");
  EXPECT_EQ(box.icon, qen::MsgIcon::Critical);
  EXPECT_NE(box.text.find(UserIni()), std::string::npos) << box.text;
  EXPECT_NE(box.text.find(AppDir() + "backups: "), std::string::npos) << "the copy's place and the reason: " << box.text;
  EXPECT_NE(box.text.find("Nothing was written."), std::string::npos);

  // Once the folder can be made, the next export keeps its copy and writes.
  fs::remove(AppDir() + "backups");
  prompter.shown.clear();
  form->Export();
  EXPECT_TRUE(st().ConfigExported);
  ASSERT_EQ(Copies().size(), 1u);
  EXPECT_EQ(ReadFile(Backups() + Copies()[0]), kOriginal);
}

TEST_F(Backup, AWriteThatFailsAfterTheCopyLeavesNoCopyBehind) {
  WriteUserIni(kOriginal);
  Start();
  Edit();
  // The copy (the small original) fits; the export (the whole model) does not.
  qen::SetAtomicWriteFailAfterBytes(static_cast<long long>(kOriginal.size()) + 10);
  form->Export();
  qen::SetAtomicWriteFailAfterBytes(-1);
  EXPECT_EQ(ReadFile(UserIni()), kOriginal);
  EXPECT_FALSE(st().ConfigExported);
  EXPECT_FALSE(fs::exists(Backups())) << "a failed write changes no file, the backups folder included";

  form->Export();
  EXPECT_TRUE(st().ConfigExported);
  ASSERT_EQ(Copies().size(), 1u) << "the next write keeps its copy";
  EXPECT_EQ(ReadFile(Backups() + Copies()[0]), kOriginal);
}

TEST_F(Backup, NoFileYetMeansNoCopy) {
  WriteUserIni(kOriginal);
  Start();
  fs::remove(UserIni());
  Edit();
  form->Export();
  EXPECT_TRUE(st().ConfigExported);
  EXPECT_FALSE(fs::exists(Backups()));
}

TEST(UserIniBackupNames, CopiesOfTheSameSecondGetNumbers) {
  qen::test::TempDir dir;
  dir.Write("a/User.ini", "first game");
  dir.Write("b/User.ini", "second game");
  UserIniBackup backup;
  backup.clock = [] { return std::time_t{1700000000}; };
  qen::FileError error;
  {
    const auto a = backup.BeforeWrite(dir.File("data"), dir.File("a/User.ini"), &error);
    ASSERT_TRUE(a) << error.Describe();
    const auto b = backup.BeforeWrite(dir.File("data"), dir.File("b/User.ini"), &error);
    ASSERT_TRUE(b) << error.Describe();
    dir.Write("a/User.ini", "written");  // the writes the copies were made for
    dir.Write("b/User.ini", "written");
  }
  const std::string first = UserIniBackup::CopyName(1700000000);
  const std::string second = UserIniBackup::CopyName(1700000000, 2);
  EXPECT_EQ(UserIniBackup::CopiesIn(dir.File("data/backups")), (std::vector<std::string>{first, second}));
  EXPECT_EQ(dir.Read("data/backups/" + first), "first game");
  EXPECT_EQ(dir.Read("data/backups/" + second), "second game");
  EXPECT_EQ(first.size(), std::string("User-2023-11-14_22-13-20.ini").size());
}

TEST(UserIniBackupNames, ACopyForAWriteThatNeverCameGoesAgain) {
  qen::test::TempDir dir;
  dir.Write("game/User.ini", "mine");
  UserIniBackup backup;
  qen::FileError error;
  { ASSERT_TRUE(backup.BeforeWrite(dir.File("data"), dir.File("game/User.ini"), &error)); }
  EXPECT_FALSE(fs::exists(dir.File("data/backups")));
  {
    const auto pending = backup.BeforeWrite(dir.File("data"), dir.File("game/User.ini"), &error);
    ASSERT_TRUE(pending);
    ASSERT_EQ(UserIniBackup::CopiesIn(dir.File("data/backups")).size(), 1u) << "made again for the next write";
    dir.Write("game/User.ini", "VORNA's");
  }
  EXPECT_EQ(UserIniBackup::CopiesIn(dir.File("data/backups")).size(), 1u) << "kept once the file changed";
}

}  // namespace
}  // namespace vorna
