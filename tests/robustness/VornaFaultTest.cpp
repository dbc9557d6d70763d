// VORNA under faults. Every write (export, ConfigFile save, catalogue append
// and delete, its settings file) into a read-only folder, a read-only file,
// a missing folder, a folder in the file's place and a full disk: one
// message naming the file and the system's reason, no file changed, the
// model, the catalogue and the flags as they were, and the same command
// works once the fault is gone. Every read of a missing, empty, truncated,
// NUL-filled or garbled file: the program goes on, nothing is written, and a
// ConfigFile it cannot take is reported by name and changes nothing.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <unistd.h>

#include "ChildProcess.h"
#include "Cp1252.h"
#include "FaultKit.h"
#include "FolderState.h"
#include "VornaSession.h"
#include "config/UserIniBackup.h"
#include "model/KeyTable.h"

namespace qen::robustness {
namespace {

namespace fs = std::filesystem;

struct VornaWrite {
  const char* name;
  const char* file;  // below the test's folder
  void (*arrange)(VornaSession&);
  void (*command)(VornaSession&);
  bool (*done)(const VornaSession&);
};

// VORNA's own folder belongs to the user who runs it (it keeps the copy of
// User.ini there before an export), also when the test runs the command as
// an unprivileged user.
void OwnTheProgramFolder(VornaSession& s) {
  if (::geteuid() != 0) return;
  for (const auto& e : fs::recursive_directory_iterator(s.root + "app"))
    ASSERT_EQ(::chown(e.path().c_str(), kNobodyUid, kNobodyGid), 0) << e.path();
  ASSERT_EQ(::chown((s.root + "app").c_str(), kNobodyUid, kNobodyGid), 0);
}

void OpenAndEdit(VornaSession& s) {
  ASSERT_TRUE(s.form->OpenCfgFile(s.root + "app/full.cfg"));
  s.form->hands().ClickHandSlot(1, 1);  // an edit: both flags clear
  ASSERT_FALSE(s.state().ConfigSaved);
  ASSERT_FALSE(s.state().ConfigExported);
}

const VornaWrite kWrites[] = {
    {"Export", "game/System/User.ini",
     [](VornaSession& s) {
       OwnTheProgramFolder(s);
       OpenAndEdit(s);
       // Putting a file back after a fault is another program's write: the
       // question before the retry is answered "Export".
       s.prompter.choices = {0};
     },
     [](VornaSession& s) { s.form->Export(); },
     [](const VornaSession& s) {
       return s.state().ConfigExported && !s.prompter.Messages().empty() &&
              s.prompter.Messages().back() == "Your configuration has been exported!";
     }},
    {"SaveConfigFile", "saves/my.cfg",
     [](VornaSession& s) {
       vorna::HandTable hands;
       vorna::KeyBindingTable keys;
       WriteFileBytes(s.root + "saves/my.cfg", vorna::FormatConfigFile(hands, keys));
       OpenAndEdit(s);
     },
     [](VornaSession& s) { s.form->SaveCfgFile(s.root + "saves/my.cfg"); },
     [](const VornaSession& s) {
       return s.state().ConfigSaved && ReadFileBytes(s.root + "saves/my.cfg") == s.Model();
     }},
    {"AddArtifact", "app/Artifact.dat", [](VornaSession& s) { s.form->catalogue().OpenAddArtifact(); },
     [](VornaSession& s) {
       s.form->catalogue().SetAddArtifactName("Fault Test");
       s.form->catalogue().SetAddArtifactClassName("VelithInvFaultTest");
       s.form->AddArtifactAdd();
     },
     [](const VornaSession& s) {
       return s.catalogue().gLastRecord == s.form->catalogue().File().CountRecords() &&
              s.form->catalogue().FindArtifact(vorna::ArtifactQuery{"VelithInvFaultTest", std::nullopt}) ==
                  s.catalogue().gLastRecord;
     }},
    {"DeleteArtifact", "app/Artifact.dat",
     [](VornaSession& s) {
       ASSERT_TRUE(s.form->OpenCfgFile(s.root + "app/full.cfg"));
       s.form->catalogue().OpenDeleteArtifact();
     },
     [](VornaSession& s) {
       s.form->catalogue().SelectDeleteEntry(0);
       s.form->DeleteArtifactDelete();
     },
     [](const VornaSession& s) {
       return s.catalogue().gLastRecord == static_cast<std::int32_t>(ShippedArtifacts().size()) - 1 &&
              s.form->catalogue().File().CountRecords() == s.catalogue().gLastRecord;
     }},
    {"SaveSettings", "app/VORNA.ini", [](VornaSession&) {}, [](VornaSession& s) { s.form->SaveSettings(); },
     [](const VornaSession& s) { return ReadFileBytes(s.root + "app/VORNA.ini") == "\"" + s.root + "game/\",\"0\"\r\n"; }},
};

class VornaWriteFault : public ::testing::TestWithParam<std::tuple<int, WriteFault>> {};

TEST_P(VornaWriteFault, OneMessageNamingTheFileAndNothingLost) {
  const VornaWrite& w = kWrites[std::get<0>(GetParam())];
  const WriteFault faultKind = std::get<1>(GetParam());
  VornaSession s;
  w.arrange(s);
  if (HasFatalFailure()) return;
  const std::string path = s.root + w.file;
  FaultOnFile fault(s.root, path, faultKind);
  const FaultOutcome o = RunCommandUnderFault(
      s.root, s.prompter, fault, NeedsUnprivileged(faultKind), [&] { w.command(s); },
      [&] { return s.Flags() + "\n" + s.Model(); }, [&] { return w.done(s); });

  ASSERT_EQ(o.problem, "");
  ASSERT_EQ(o.messages.size(), 1u) << ::testing::PrintToString(o.messages);
  EXPECT_NE(o.messages[0].find(path), std::string::npos) << o.messages[0];
  EXPECT_NE(o.messages[0].find(ReasonOf(faultKind)), std::string::npos) << o.messages[0];
  EXPECT_EQ(o.filesChanged, "");
  EXPECT_EQ(o.stateAfter, o.stateBefore);
  EXPECT_TRUE(o.doneAfterUndo) << ::testing::PrintToString(o.retryMessages);
}

INSTANTIATE_TEST_SUITE_P(
    AllWrites, VornaWriteFault,
    ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kWrites))),
                       ::testing::Values(WriteFault::ReadOnlyFolder, WriteFault::ReadOnlyFile, WriteFault::MissingFolder,
                                         WriteFault::FolderInPlace, WriteFault::FullDiskAtStart,
                                         WriteFault::FullDiskMidway)),
    [](const auto& info) {
      return std::string(kWrites[std::get<0>(info.param)].name) + "_" + NameOf(std::get<1>(info.param));
    });

// ---------------------------------------------------------------------------
// The copy of User.ini kept before an export, into a backups folder that
// cannot take it: the export stops with one message naming the folder and the
// reason, nothing is written, and the export works once the fault is gone.

struct BackupFault {
  const char* name;
  bool gameFolderMade;  // an earlier session already made the game's folder
  bool inGameFolder;    // the fault is on the game's folder, else on backups/
  WriteFault fault;
};

void PrintTo(const BackupFault& c, std::ostream* os) { *os << c.name; }

// The export the unprivileged user runs writes the game's file too.
void OwnTheGamesFile(VornaSession& s) {
  if (::geteuid() != 0) return;
  for (const std::string& path : {s.root + "game/System", s.root + "game/System/User.ini"})
    ASSERT_EQ(::chown(path.c_str(), kNobodyUid, kNobodyGid), 0) << path;
}

class VornaBackupFault : public ::testing::TestWithParam<BackupFault> {};

TEST_P(VornaBackupFault, TheExportStopsAndNothingIsWritten) {
  const BackupFault& c = GetParam();
  VornaSession s;
  const std::string folder = vorna::UserIniBackup::FolderFor(s.root + "app/", s.root + "game/");
  const std::string older = folder + "/User-2001-01-01_00-00-00.ini";
  if (c.gameFolderMade) {
    WriteFileBytes(older, "an older copy");
  } else {
    fs::create_directories(s.root + "app/backups");
  }
  OwnTheProgramFolder(s);
  OwnTheGamesFile(s);
  OpenAndEdit(s);
  if (HasFatalFailure()) return;
  s.prompter.choices = {0};  // the fault's undo is another program's write
  // The fault bites the folder of the file named here.
  FaultOnFile fault(s.root, c.inGameFolder ? folder + "/User.ini" : folder, c.fault);
  const FaultOutcome o = RunCommandUnderFault(
      s.root, s.prompter, fault, NeedsUnprivileged(c.fault), [&] { s.form->Export(); },
      [&] { return s.Flags() + "\n" + s.Model(); },
      [&] {
        return s.state().ConfigExported && !s.prompter.Messages().empty() &&
               s.prompter.Messages().back() == "Your configuration has been exported!";
      });
  ASSERT_EQ(o.problem, "");
  ASSERT_EQ(o.messages.size(), 1u) << ::testing::PrintToString(o.messages);
  EXPECT_NE(o.messages[0].find(s.root + "game/System/User.ini"), std::string::npos) << o.messages[0];
  EXPECT_NE(o.messages[0].find(folder), std::string::npos) << o.messages[0];
  EXPECT_NE(o.messages[0].find(ReasonOf(c.fault)), std::string::npos) << o.messages[0];
  EXPECT_NE(o.messages[0].find("Nothing was written."), std::string::npos) << o.messages[0];
  EXPECT_EQ(o.filesChanged, "");
  EXPECT_EQ(o.stateAfter, o.stateBefore);
  EXPECT_TRUE(o.doneAfterUndo) << ::testing::PrintToString(o.retryMessages);
  const auto copies = vorna::UserIniBackup::CopiesIn(folder);
  EXPECT_EQ(copies.size(), c.gameFolderMade ? 2u : 1u) << "the export after the undo kept its copy";
  if (c.gameFolderMade) {
    EXPECT_EQ(ReadFileBytes(older), "an older copy");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, VornaBackupFault,
    ::testing::Values(BackupFault{"BackupsReadOnly", false, false, WriteFault::ReadOnlyFolder},
                      BackupFault{"GamesFolderReadOnly", true, true, WriteFault::ReadOnlyFolder},
                      BackupFault{"FullDiskInANewFolder", false, false, WriteFault::FullDiskAtStart},
                      BackupFault{"GamesFolderFullDisk", true, true, WriteFault::FullDiskMidway}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Reading damaged files.

std::string Damaged(const std::string& good, const std::string& how) {
  if (how == "empty") return "";
  if (how == "truncated") return good.substr(0, good.size() / 3);
  if (how == "nul-bytes") {
    std::string s = good;
    for (std::size_t i = 0; i < s.size(); i += 7) s[i] = '\0';
    return s;
  }
  if (how == "all-nul") return std::string(good.size(), '\0');
  if (how == "binary") {
    std::string s;
    for (std::size_t i = 0; i < 3000; ++i) s += static_cast<char>((i * 7919) % 251);
    return s;
  }
  if (how == "text") return "This is not what the program expects.\r\n\"unterminated, quote\r\n[Section\r\n=\r\n";
  return good;
}

// Texts, so that test names and messages show them as they are.
const std::vector<std::string> kDamage = {"missing", "empty", "truncated", "nul-bytes", "all-nul", "binary", "text"};

class VornaOpenDamaged : public ::testing::TestWithParam<std::string> {};

// A ConfigFile that cannot be read: one message naming it, the model, the
// screen and the flags as they were; the program goes on.
TEST_P(VornaOpenDamaged, ReportsTheFileAndChangesNothing) {
  const std::string how = GetParam();
  VornaSession s;
  OpenAndEdit(s);
  const std::string good = FullConfigFileBytes();
  const std::string path = s.root + "saves/damaged.cfg";
  if (how != "missing") WriteFileBytes(path, Damaged(good, how));
  const FolderState files = ReadFolderState(s.root);
  const std::string before = s.Flags() + "\n" + s.Model();
  const std::size_t shown = s.MessageCount();

  EXPECT_FALSE(s.form->OpenCfgFile(path));
  const auto messages = s.prompter.Messages();
  ASSERT_EQ(messages.size(), shown + 1);
  EXPECT_NE(messages.back().find(path), std::string::npos) << messages.back();
  EXPECT_EQ(s.Flags() + "\n" + s.Model(), before);
  const FolderState after = ReadFolderState(s.root);
  EXPECT_TRUE(after.SameContent(files)) << DescribeDifference(files, after);

  // It goes on: a good file opens.
  EXPECT_TRUE(s.form->OpenCfgFile(s.root + "app/full.cfg"));
}

INSTANTIATE_TEST_SUITE_P(AllDamage, VornaOpenDamaged, ::testing::ValuesIn(kDamage), [](const auto& info) {
  std::string n = info.param;
  std::erase(n, '-');
  return n;
});

TEST(VornaOpenDamaged, AFolderInPlaceOfTheFile) {
  VornaSession s;
  s.dir.MakeDir("saves/folder.cfg");
  const std::size_t shown = s.MessageCount();
  EXPECT_FALSE(s.form->OpenCfgFile(s.root + "saves/folder.cfg"));
  ASSERT_EQ(s.MessageCount(), shown + 1);
  EXPECT_NE(s.prompter.Messages().back().find(s.root + "saves/folder.cfg"), std::string::npos);
}

// NUL bytes inside the texts of a well-formed file are text like any other:
// opened and saved again, the file comes back byte for byte.
// A NUL inside a text would end the value the game reads from User.ini: such
// a file is refused by line, and nothing changes.
TEST(VornaOpenDamaged, NulBytesInsideTextsAreRefusedByLine) {
  VornaSession s;
  vorna::HandTable hands;
  vorna::KeyBindingTable keys;
  for (int r = 0; r < vorna::kKeyCount; ++r) {
    keys[r].ConfigKey = vorna::Field(vorna::KeyTable()[r].ConfigKey, 30);
    keys[r].BindType = vorna::BindType::Action;
    keys[r].Slots[0].Command = vorna::Field(std::string("Act#ion ") + std::to_string(r), 128);
  }
  // Made by another program: this one's writer never lets a NUL through.
  std::string bytes = vorna::FormatConfigFile(hands, keys);
  for (std::size_t at = bytes.find("Act#ion"); at != std::string::npos; at = bytes.find("Act#ion", at))
    bytes[at + 3] = '\0';
  ASSERT_NE(bytes.find('\0'), std::string::npos);
  WriteFileBytes(s.root + "saves/nul.cfg", bytes);
  const vorna::KeyBindingTable before = s.form->keys().state().Keys;
  const std::size_t shown = s.prompter.Messages().size();
  EXPECT_FALSE(s.form->OpenCfgFile(s.root + "saves/nul.cfg"));
  EXPECT_TRUE(s.form->keys().state().Keys == before);
  ASSERT_EQ(s.prompter.Messages().size(), shown + 1);
  // Line 101 is the first key's line, 102 its first slot: the action.
  EXPECT_NE(s.prompter.Messages().back().find("nul.cfg: line 102 holds a line break or a NUL character"), std::string::npos)
      << s.prompter.Messages().back();
  // Without the NULs the same file opens, saves byte for byte, and goes
  // through the game's file unchanged.
  for (int r = 0; r < vorna::kKeyCount; ++r)
    keys[r].Slots[0].Command = vorna::Field(std::string("Action ") + std::to_string(r), 128);
  const std::string clean = vorna::FormatConfigFile(hands, keys);
  WriteFileBytes(s.root + "saves/clean.cfg", clean);
  ASSERT_TRUE(s.form->OpenCfgFile(s.root + "saves/clean.cfg"));
  ASSERT_TRUE(s.form->SaveCfgFile(s.root + "saves/again.cfg"));
  EXPECT_TRUE(ReadFileBytes(s.root + "saves/again.cfg") == clean);
  s.form->Export();
  s.form->ResetKeys();
  s.form->LoadKeys("User.ini");
  for (int r = 0; r < vorna::kKeyCount; ++r) {
    const vorna::KeyBinding& b = s.form->keys().state().Keys[r];
    EXPECT_TRUE(b.BindType == keys[r].BindType && b.ConfigKey == keys[r].ConfigKey && b.Slots[0] == keys[r].Slots[0])
        << vorna::KeyTable()[r].ConfigKey;
  }
}

// Start-up on damaged game and program files: it starts, shows what it can,
// and no file is written by reading.
struct StartDamage {
  const char* file;  // below the test's folder
  const char* how;
};

class VornaStartDamaged : public ::testing::TestWithParam<std::tuple<std::string, std::string>> {};

TEST_P(VornaStartDamaged, StartsAndWritesNothing) {
  const std::string file = std::get<0>(GetParam());
  const std::string how = std::get<1>(GetParam());
  FolderState files;
  VornaSession s([&](const std::string& root) {
    const std::string path = root + file;
    const std::string good = ReadFileBytes(path);
    if (how == "missing") fs::remove(path);
    else WriteFileBytes(path, Damaged(good, how));
    files = ReadFolderState(root);
  });
  const FolderState after = ReadFolderState(s.root);
  EXPECT_TRUE(after.SameContent(files)) << DescribeDifference(files, after);
  EXPECT_EQ(s.form->keys().state().lstKeyBindings.size(), 164u);
  // It goes on: the next read and an export work.
  s.form->ResetKeys();
  if (!s.state().gCurrentINI.empty()) {
    s.form->Export();
    EXPECT_TRUE(s.state().ConfigExported);
  }
}

INSTANTIATE_TEST_SUITE_P(
    GameAndProgramFiles, VornaStartDamaged,
    ::testing::Combine(::testing::Values(std::string("game/System/User.ini"), std::string("game/System/DefUser.ini"),
                                         std::string("game/System/velith.int"), std::string("app/Artifact.dat"),
                                         std::string("app/VORNA.ini")),
                       ::testing::ValuesIn(kDamage)),
    [](const auto& info) {
      std::string n = std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
      for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

}  // namespace
}  // namespace qen::robustness
