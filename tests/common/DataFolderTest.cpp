// Where the programs keep their own files: the program's folder when it can
// be written, else (and always for an install) the per-user data folder,
// seeded from the shipped files without ever replacing a user's own.
#include "DataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "AtomicFile.h"
#include "TempDir.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace qen {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32

// Counted from the program's folder: prefix/bin with this path leads to
// prefix/share/qen-utilities/vorna. The expected results hold no "..", so the choice has to return
// the path resolved.
constexpr const char* kInstalledRel = "../share/qen-utilities/vorna";

// One row: the layout to build on disk, the environment to pretend, and the choice that must come
// out. Paths are written relative because each row gets a new scratch folder whose name is not
// known when the table is made.
struct ChoiceCase {
  const char* what;
  bool installLayout;       // <root>/bin holds the program, <root>/share/qen-utilities/vorna beside it
  bool otherProgramOnly;    // the share folder holds another program's files only
  bool programFolderWritable;
  const char* xdgDataHome;  // relative to the scratch root when it starts with '@'
  DataFolderKind kind;
  const char* folder;       // expected, relative to the scratch root
  const char* seedFrom;     // expected, relative to the scratch root
};

// Replaces a leading "@" by the scratch folder, so "@home/" becomes that folder's path followed by
// "home/". Text without it is returned as it stands, which lets a row hold a truly relative value
// or an empty one; null gives an empty string. rfind with position 0 looks at the start alone.
std::string Resolve(const test::TempDir& root, const char* text) {
  if (text == nullptr) return {};
  const std::string t = text;
  return t.rfind('@', 0) == 0 ? root.path() + t.substr(1) : t;
}

// The install layout is decisive: with it the per-user folder is taken even if the program's
// folder can be written. Without it, the write check decides. In the per-user cases seedFrom names
// where the shipped files lie: the share folder for an install, the program's own folder for an
// unwritable copy.
TEST(DataFolder, ChoosesTheProgramFolderOnlyWhenItIsAWritableNonInstall) {
  const ChoiceCase cases[] = {
      {"build tree or unpacked copy", false, false, true, "", DataFolderKind::ProgramFolder, "@prefix/bin/", ""},
      {"install, even where it can be written (root, DESTDIR)", true, false, true, "",
       DataFolderKind::PerUser, "@home/.local/share/vorna/", "@prefix/share/qen-utilities/vorna/"},
      {"install, read-only", true, false, false, "", DataFolderKind::PerUser, "@home/.local/share/vorna/",
       "@prefix/share/qen-utilities/vorna/"},
      {"copy in a folder the user cannot write", false, false, false, "", DataFolderKind::PerUser,
       "@home/.local/share/vorna/", "@prefix/bin/"},
      {"another program's install files do not count", false, true, true, "", DataFolderKind::ProgramFolder,
       "@prefix/bin/", ""},
      {"XDG_DATA_HOME wins over HOME", true, false, true, "@xdg", DataFolderKind::PerUser, "@xdg/vorna/",
       "@prefix/share/qen-utilities/vorna/"},
      {"a relative XDG_DATA_HOME is ignored", true, false, true, "xdg-relative", DataFolderKind::PerUser,
       "@home/.local/share/vorna/", "@prefix/share/qen-utilities/vorna/"},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir root;
    root.MakeDir("prefix/bin");
    root.MakeDir("home");
    if (c.installLayout) root.Write("prefix/share/qen-utilities/vorna/Artifact.dat", "shipped");
    // Makes the shared parent folder exist without vorna's part of it, so looking for the parent
    // alone would wrongly find an install.
    if (c.otherProgramOnly) root.MakeDir("prefix/share/qen-utilities/tarnhold");
    std::vector<std::string> asked;
    DataFolderInputs in;
    in.program = "vorna";
    in.programFolder = root.File("prefix/bin");
    in.installedFilesFromProgram = kInstalledRel;
    in.user.home = root.File("home");
    in.user.xdgDataHome = Resolve(root, c.xdgDataHome);
    // Stands in for the real permission check, so the rows give the same result for root, whom
    // permissions do not stop. It also notes each folder it is asked about.
    in.canWrite = [&](const std::string& folder) {
      asked.push_back(folder);
      return c.programFolderWritable;
    };
    const DataFolderChoice choice = ChooseDataFolder(in);
    EXPECT_EQ(choice.kind, c.kind);
    EXPECT_EQ(choice.folder, Resolve(root, c.folder));
    EXPECT_EQ(choice.seedFrom, Resolve(root, c.seedFrom));
    EXPECT_EQ(choice.installed, c.installLayout);
    if (!c.installLayout) {
      // The check is asked exactly once, about the program's folder. That folder was passed in
      // without a final slash and is asked about with one.
      EXPECT_EQ(asked, std::vector<std::string>{root.File("prefix/bin/")});
      // A copy of its own keeps its settings and backups with the rest, as
      // it always did.
      EXPECT_EQ(choice.settingsFolder, choice.folder);
      EXPECT_EQ(choice.stateFolder, choice.folder);
    } else {
      // Holds for the XDG_DATA_HOME rows too: that variable moves the data folder and leaves the
      // settings and state folders below HOME.
      EXPECT_EQ(choice.settingsFolder, root.File("home/.config/vorna/"));
      EXPECT_EQ(choice.stateFolder, root.File("home/.local/state/vorna/"));
    }
  }
}

// An install keeps its settings in the configuration folder and its backups
// in the state folder, each named by its variable when that is absolute.
TEST(DataFolder, AnInstallKeepsSettingsAndStateInTheUsersFoldersForThem) {
  // "@cfg" has no final slash and "@st/" has one; both must give a folder with single slashes,
  // ending in one.
  const struct {
    const char* what;
    const char* xdgConfigHome;
    const char* xdgStateHome;
    const char* settings;
    const char* state;
  } cases[] = {
      {"defaults below HOME", "", "", "@home/.config/vorna/", "@home/.local/state/vorna/"},
      {"both set", "@cfg", "@st/", "@cfg/vorna/", "@st/vorna/"},
      {"relative values are ignored", "cfg", "st", "@home/.config/vorna/", "@home/.local/state/vorna/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir root;
    root.MakeDir("prefix/bin");
    root.Write("prefix/share/qen-utilities/vorna/Artifact.dat", "shipped");
    DataFolderInputs in;
    in.program = "vorna";
    in.programFolder = root.File("prefix/bin");
    in.installedFilesFromProgram = kInstalledRel;
    in.user.home = root.File("home");
    in.user.xdgConfigHome = Resolve(root, c.xdgConfigHome);
    in.user.xdgStateHome = Resolve(root, c.xdgStateHome);
    // Says yes to everything, so the per-user folder expected below can come from the install
    // layout alone.
    in.canWrite = [](const std::string&) { return true; };
    const DataFolderChoice choice = ChooseDataFolder(in);
    EXPECT_EQ(choice.folder, root.File("home/.local/share/vorna/"));
    EXPECT_EQ(choice.settingsFolder, Resolve(root, c.settings));
    EXPECT_EQ(choice.stateFolder, Resolve(root, c.state));
  }
  // The first field is the home folder. Empty or relative ("home"), and with no variable set, it
  // leaves no absolute base, and the answer is an empty string, not a path relative to the working
  // directory.
  EXPECT_EQ(PerUserConfigFolder("tarnhold", {"", "", "", "", ""}), "");
  EXPECT_EQ(PerUserStateFolder("tarnhold", {"home", "", "", "", ""}), "");
}

// An installed copy of an earlier version left VORNA.ini and backups/ in the
// data folder.
class OlderInstall : public ::testing::Test {
 protected:
  // Builds the old layout, with everything in the data folder, and a choice that already names
  // separate settings and state folders. Those two do not exist yet, so a move has to make them.
  void SetUp() override {
    root.Write("share/vorna/VORNA.ini", "\"/games/Quendral/\",\"0\"\r\n");
    root.Write("share/vorna/Artifact.dat", "catalogue");
    root.Write("share/vorna/backups/Games_Quendral-1a2b3c4d/User-before-VORNA.ini", "first");
    root.Write("share/vorna/backups/Games_Quendral-1a2b3c4d/User-2026-01-15_14-03-07.ini", "second");
    choice.kind = DataFolderKind::PerUser;
    choice.installed = true;
    choice.folder = root.File("share/vorna/");
    choice.settingsFolder = root.File("config/vorna/");
    choice.stateFolder = root.File("state/vorna/");
  }
  // Passes the settings files and the state entries as separate lists, since each list has its own
  // target folder. The call may change choice: when a move fails, the folder concerned is set back
  // to the old place, so read the folders after this call.
  std::vector<FileError> Move() { return MoveFromOlderPlaces(choice, {"VORNA.ini"}, {"backups"}); }
  test::TempDir root;
  DataFolderChoice choice;
};

TEST_F(OlderInstall, MovesSettingsAndBackupsOnceAndLeavesTheDataWhereItIs) {
  EXPECT_TRUE(Move().empty());
  EXPECT_EQ(root.Read("config/vorna/VORNA.ini"), "\"/games/Quendral/\",\"0\"\r\n");
  EXPECT_EQ(root.Read("state/vorna/backups/Games_Quendral-1a2b3c4d/User-before-VORNA.ini"), "first");
  EXPECT_EQ(root.Read("state/vorna/backups/Games_Quendral-1a2b3c4d/User-2026-01-15_14-03-07.ini"), "second");
  // The old entries must be gone and not just copied, or the next start would find an old and a
  // new version side by side.
  EXPECT_FALSE(fs::exists(fs::path(root.File("share/vorna/VORNA.ini"))));
  EXPECT_FALSE(fs::exists(fs::path(root.File("share/vorna/backups"))));
  EXPECT_EQ(root.Read("share/vorna/Artifact.dat"), "catalogue");
  EXPECT_EQ(choice.settingsFolder, root.File("config/vorna/"));
  EXPECT_EQ(choice.stateFolder, root.File("state/vorna/"));
  // The next start finds nothing left to move and changes nothing.
  root.Write("config/vorna/VORNA.ini", "changed since");
  EXPECT_TRUE(Move().empty());
  EXPECT_EQ(root.Read("config/vorna/VORNA.ini"), "changed since");
}

// An existing target is not a failure: the list of failures stays empty and the choice keeps the
// new folders. Entries are compared by their top name, so a backups folder in the new place, even
// one holding other backups, keeps the whole old one from moving.
TEST_F(OlderInstall, WhatTheNewPlaceHoldsWinsAndTheOldIsLeftAlone) {
  root.Write("config/vorna/VORNA.ini", "newer settings");
  root.Write("state/vorna/backups/Other-00000000/User-before-VORNA.ini", "newer copy");
  EXPECT_TRUE(Move().empty());
  EXPECT_EQ(root.Read("config/vorna/VORNA.ini"), "newer settings");
  EXPECT_EQ(root.Read("share/vorna/VORNA.ini"), "\"/games/Quendral/\",\"0\"\r\n");
  EXPECT_EQ(root.Read("share/vorna/backups/Games_Quendral-1a2b3c4d/User-before-VORNA.ini"), "first");
  EXPECT_FALSE(fs::exists(fs::path(root.File("state/vorna/backups/Games_Quendral-1a2b3c4d"))))
      << "the folders are not merged";
  EXPECT_EQ(choice.settingsFolder, root.File("config/vorna/"));
  EXPECT_EQ(choice.stateFolder, root.File("state/vorna/"));
}

TEST_F(OlderInstall, ACopyOfItsOwnMovesNothing) {
  choice.installed = false;
  // All three folders are the same for such a copy, so source and target of a move would be one
  // file. Nothing may be touched, and no config or state folder may appear.
  choice.settingsFolder = choice.stateFolder = choice.folder;
  EXPECT_TRUE(Move().empty());
  EXPECT_EQ(root.Read("share/vorna/VORNA.ini"), "\"/games/Quendral/\",\"0\"\r\n");
  EXPECT_FALSE(fs::exists(fs::path(root.File("config"))));
  EXPECT_FALSE(fs::exists(fs::path(root.File("state"))));
}

// Root may write anywhere: the move is made as an ordinary user, into a
// configuration folder that user cannot write.
TEST_F(OlderInstall, AMoveThatFailsLeavesTheOldFileWholeInUseAndSaysSoOnce) {
  // The move may run under another user id, which must be able to enter each folder on the path
  // and take entries out of it. The empty name stands for the scratch folder itself.
  for (const char* folder : {"", "share", "share/vorna", "share/vorna/backups", "share/vorna/backups/Games_Quendral-1a2b3c4d"})
    fs::permissions(root.File(folder), fs::perms::all);
  root.MakeDir("config");
  // Mode 0555: the folder can be listed and entered, but the vorna folder below it cannot be made.
  // The settings move therefore fails while the state folder, opened below, still takes the
  // backups.
  fs::permissions(root.File("config"), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  root.MakeDir("state");
  fs::permissions(root.File("state"), fs::perms::all);
  // Gives its verdict as a number because it may come from a child process, where a failed EXPECT
  // would not be counted by the parent; the exit status is what gets across.
  const auto moveAs = [&]() -> int {
    // 0: as expected; other codes say what differed.
    const auto check = [&] {
      const std::vector<FileError> failures = Move();
      // Expects one failure. Otherwise the code is 10 plus the number found, such as 10 for none
      // and 12 for two, which keeps clear of the codes 2 to 5 below.
      if (failures.size() != 1) return 10 + static_cast<int>(failures.size());
      if (failures[0].path != root.File("share/vorna/VORNA.ini")) return 2;  // the file that stays
      if (failures[0].reason.find(root.File("config/vorna/VORNA.ini")) == std::string::npos) return 3;
      // The folders in choice have to be checked in here: after a fork the move changes the
      // child's copy, and the parent's stays as SetUp left it.
      if (choice.settingsFolder != choice.folder) return 4;  // the old file stays in use
      if (choice.stateFolder != root.File("state/vorna/")) return 5;  // what could move did
      return 0;
    };
    // An ordinary user is already bound by the permissions set above, so no second process is
    // needed.
    if (geteuid() != 0) return check();
    const pid_t pid = fork();
    if (pid == 0) {
      // The group goes first: once the user id is given up, the right to change the group is gone.
      // _exit ends the child at once, without running the parent's exit handlers or flushing
      // output buffers copied by the fork.
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(42);
      _exit(check());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // 99 stands for a child that was ended by a signal and so has no exit status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
  };
  EXPECT_EQ(moveAs(), 0);
  // Files, unlike the variables, are shared between the processes, so the parent can check here
  // what the child did on disk.
  EXPECT_EQ(root.Read("share/vorna/VORNA.ini"), "\"/games/Quendral/\",\"0\"\r\n");
  EXPECT_FALSE(fs::exists(fs::path(root.File("config/vorna"))));
  EXPECT_EQ(root.Read("state/vorna/backups/Games_Quendral-1a2b3c4d/User-before-VORNA.ini"), "first");
}

// In these lists the first field is HOME and the second XDG_DATA_HOME. An absolute second wins,
// and a final slash on either makes no difference. A relative value counts as not set: {"",
// "share"} leaves no base, and the result is empty.
TEST(DataFolder, PerUserFolderNeedsAnAbsoluteBase) {
  EXPECT_EQ(PerUserDataFolder("tarnhold", {"/home/ann", ""}), "/home/ann/.local/share/tarnhold/");
  EXPECT_EQ(PerUserDataFolder("tarnhold", {"/home/ann/", "/data/ann/"}), "/data/ann/tarnhold/");
  EXPECT_EQ(PerUserDataFolder("tarnhold", {"", "share"}), "");
  EXPECT_EQ(PerUserDataFolder("tarnhold", {"home", ""}), "");
}

// Root may write anywhere, so the real check is asked as an ordinary user.
TEST(DataFolder, WritableCheckFollowsPermissions) {
  test::TempDir root;
  root.MakeDir("open");
  root.MakeDir("shut");
  // The scratch folder itself has to be open as well, or the other user could not get to "open"
  // and the check would fail for the wrong reason.
  fs::permissions(root.path(), fs::perms::all);
  fs::permissions(root.File("open"), fs::perms::all);
  // Mode 0555: reading and entering are allowed, making a file is not.
  fs::permissions(root.File("shut"), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // Runs the check directly for an ordinary user and in a child for root. The child's exit status
  // carries the answer: 0 for writable, 1 for not, 3 if it could not change its user.
  auto check = [&](const std::string& folder) {
    if (geteuid() != 0) return FolderIsWritable(folder);
    const pid_t pid = fork();
    if (pid == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
      _exit(FolderIsWritable(folder) ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Without telling 3 apart, a child that stayed root would look like "not writable", and the
    // expectations for "shut" and "missing" would pass without testing anything.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 3) << "could not become an ordinary user";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  EXPECT_TRUE(check(root.File("open")));
  EXPECT_FALSE(check(root.File("shut")));
  EXPECT_FALSE(check(root.File("missing")));
}

#else

// An unpacked copy keeps its files beside it; one the user cannot write into
// (Program Files) keeps them in the user's application data, seeded from the
// program's folder. The install layout of Linux means nothing here.
TEST(DataFolder, WindowsKeepsTheProgramFolderUnlessItCannotBeWritten) {
  test::TempDir root;
  root.MakeDir("prefix/bin");
  // This is the folder that makes an install on Linux. Here it must change nothing: installed
  // stays false, and seeding is from the program's own folder.
  root.MakeDir("prefix/share/qen-utilities/vorna");
  // In the last row APPDATA is relative, so the folder comes back empty although the home folder
  // is absolute: home is no substitute here. The kind is still PerUser and seedFrom is still
  // filled in.
  const struct {
    bool writable;
    const char* appData;
    DataFolderKind kind;
    std::string folder;
    std::string seedFrom;
  } cases[] = {
      {true, "C:\\Users\\ann\\AppData\\Roaming", DataFolderKind::ProgramFolder, root.File("prefix/bin\\"), ""},
      {false, "C:\\Users\\ann\\AppData\\Roaming", DataFolderKind::PerUser,
       "C:\\Users\\ann\\AppData\\Roaming\\vorna\\", root.File("prefix/bin\\")},
      {false, "AppData", DataFolderKind::PerUser, "", root.File("prefix/bin\\")},  // relative: none known
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.writable ? "writable" : "not writable") + ", APPDATA=" + c.appData);
    DataFolderInputs in{"vorna", root.File("prefix/bin"), "../share/qen-utilities/vorna",
                        {"C:\\Users\\ann", "", "", "", c.appData}, [&c](const std::string&) { return c.writable; }};
    const DataFolderChoice choice = ChooseDataFolder(in);
    EXPECT_EQ(choice.kind, c.kind);
    EXPECT_EQ(choice.folder, c.folder);
    EXPECT_EQ(choice.seedFrom, c.seedFrom);
    EXPECT_FALSE(choice.installed);
    // Windows keeps the settings and the backups with the rest, as always.
    EXPECT_EQ(choice.settingsFolder, choice.folder);
    EXPECT_EQ(choice.stateFolder, choice.folder);
  }
}

// A user's folders named outside the code page (José, Иван) are read whole:
// the 8-bit environment would give a name that is no folder, and the program
// stopped at start.
TEST(DataFolder, WindowsReadsTheUsersFoldersWithLettersOutsideTheCodePage) {
  const std::wstring appData = L"C:\\Users\\Jos\u00e9 \u0418\u0432\u0430\u043d\\AppData\\Roaming";
  const std::wstring profile = L"C:\\Users\\Jos\u00e9 \u0418\u0432\u0430\u043d";
  // The pointer leads into the environment, which the calls below change, so the text is copied
  // first. A variable that is not set gives null and is kept as an empty string.
  const wchar_t* oldAppData = _wgetenv(L"APPDATA");
  const std::wstring keptAppData = oldAppData ? oldAppData : L"";
  ASSERT_EQ(_wputenv_s(L"APPDATA", appData.c_str()), 0);
  ASSERT_EQ(_wputenv_s(L"USERPROFILE", profile.c_str()), 0);
  // An empty value removes the variable on Windows, so the home folder has to come from
  // USERPROFILE.
  ASSERT_EQ(_wputenv_s(L"HOME", L""), 0);
  const UserFolders folders = UserFolders::FromProcess();
  // Put back before the checks. If the variable was not set before, the kept empty string removes
  // it again.
  _wputenv_s(L"APPDATA", keptAppData.c_str());
  // The expected text is UTF-8: U+00E9 becomes C3 A9 and U+0418 becomes D0 98, whatever code page
  // the system uses.
  EXPECT_EQ(folders.appData, "C:\\Users\\Jos\xC3\xA9 \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\\AppData\\Roaming");
  EXPECT_EQ(folders.home, "C:\\Users\\Jos\xC3\xA9 \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD");
  EXPECT_EQ(PerUserDataFolder("vorna", folders),
            "C:\\Users\\Jos\xC3\xA9 \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\\AppData\\Roaming\\vorna\\");
}

// The check makes a file and leaves nothing behind.
TEST(DataFolder, WindowsWritableCheckMakesAndRemovesAFile) {
  test::TempDir root;
  root.MakeDir("open");
  root.Write("a-file", "x");
  EXPECT_TRUE(FolderIsWritable(root.File("open")));
  EXPECT_TRUE(fs::is_empty(fs::path(root.File("open"))));
  EXPECT_FALSE(FolderIsWritable(root.File("missing")));
  // A plain file exists but cannot hold other files, so finding the path is not enough for a yes.
  EXPECT_FALSE(FolderIsWritable(root.File("a-file")));
}

#endif

// Seeding works by a list of names: a file is copied, a folder with all that lies below it. A
// listed name that was not shipped (Missing.dat) is passed over without an error, and a shipped
// file that is not listed stays behind. The target folders do not exist yet and are made on the
// way.
TEST(DataFolder, SeedingCopiesWhatTheUserLacksAndNeverReplaces) {
  test::TempDir root;
  root.Write("shipped/Artifact.dat", "new catalogue");
  root.Write("shipped/Images/Other.bmp", "picture");
  root.Write("shipped/Images/extra/Deep.bmp", "deep");
  root.Write("shipped/Unlisted.txt", "not asked for");
  const std::string to = root.File("user/vorna/");
  std::vector<std::string> copied;
  FileError error;
  ASSERT_TRUE(SeedDataFolder(root.File("shipped"), to, {"Artifact.dat", "Images", "Missing.dat"}, &copied, &error))
      << error.Describe();
  // Sorted because a folder's entries may be listed in a different order on each system. The names
  // are relative to the seeded folder and use "/".
  std::sort(copied.begin(), copied.end());
  EXPECT_EQ(copied, (std::vector<std::string>{"Artifact.dat", "Images/Other.bmp", "Images/extra/Deep.bmp"}));
  EXPECT_EQ(root.Read("user/vorna/Artifact.dat"), "new catalogue");
  EXPECT_EQ(root.Read("user/vorna/Images/Other.bmp"), "picture");
  EXPECT_EQ(root.Read("user/vorna/Images/extra/Deep.bmp"), "deep");
  EXPECT_FALSE(fs::exists(root.File("user/vorna/Unlisted.txt")));

  // The user edits the catalogue and replaces a picture; a newer install
  // ships other bytes and a new picture.
  root.Write("user/vorna/Artifact.dat", "my own catalogue");
  root.Write("user/vorna/Images/Other.bmp", "my picture");
  root.Write("shipped/Artifact.dat", "newer catalogue");
  root.Write("shipped/Images/Other.bmp", "newer picture");
  root.Write("shipped/Images/Added.bmp", "added");
  // Emptied here so that the list shows the second run alone.
  copied.clear();
  ASSERT_TRUE(SeedDataFolder(root.File("shipped"), to, {"Artifact.dat", "Images"}, &copied, &error));
  // The decision is made per file: the Images folder is there already, yet the picture it lacks is
  // still added.
  EXPECT_EQ(copied, std::vector<std::string>{"Images/Added.bmp"});
  EXPECT_EQ(root.Read("user/vorna/Artifact.dat"), "my own catalogue");
  EXPECT_EQ(root.Read("user/vorna/Images/Other.bmp"), "my picture");
}

TEST(DataFolder, SeedingKeepsAUserFileSpelledInAnotherCase) {
  test::TempDir root;
  root.Write("shipped/Artifact.dat", "shipped");
  root.Write("shipped/Images/Other.bmp", "shipped picture");
  root.Write("user/artifact.DAT", "mine");
  root.Write("user/images/other.BMP", "my picture");
  std::vector<std::string> copied;
  ASSERT_TRUE(SeedDataFolder(root.File("shipped"), root.File("user"), {"Artifact.dat", "Images"}, &copied));
  EXPECT_TRUE(copied.empty());
  EXPECT_EQ(root.Read("user/artifact.DAT"), "mine");
  EXPECT_EQ(root.Read("user/images/other.BMP"), "my picture");
#ifndef _WIN32
  // Checked where the two spellings can be two files. On Windows the shipped spelling would find
  // the user's own file, and the check would say nothing.
  EXPECT_FALSE(fs::exists(root.File("user/Artifact.dat")));
  EXPECT_FALSE(fs::exists(root.File("user/Images/Other.bmp")));
#endif
}

// A plain file in the middle of the target path stops the folder from being made, for root as
// well, so no permissions or change of user are needed.
TEST(DataFolder, SeedingReportsAFolderThatCannotBeMade) {
  test::TempDir root;
  root.Write("shipped/Artifact.dat", "shipped");
  root.Write("blocked", "a file where the folder should be");
  FileError error;
  // The list of copied names may be null if the caller has no use for it.
  EXPECT_FALSE(SeedDataFolder(root.File("shipped"), root.File("blocked/vorna"), {"Artifact.dat"}, nullptr, &error));
  // The error names the target folder as it was passed, not the file "blocked" that stands in the
  // way.
  EXPECT_EQ(error.path, root.File("blocked/vorna"));
  EXPECT_FALSE(error.reason.empty());
}

}  // namespace
}  // namespace qen
