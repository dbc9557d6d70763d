// Tarnhold under faults. A saved configuration, the server profile and the
// settings file written into a read-only folder, a read-only file, a
// missing folder, a folder in the file's place and a full disk: one message
// naming the file and the reason, no file changed, no server started,
// Tarnhold stays open and the same command works once the fault is gone.
// Saved configurations that are missing, empty, short or garbled: a message
// naming the file (for what cannot hold a record), settings unchanged, no
// file created.
#include <gtest/gtest.h>

#include <filesystem>

#include "ConfigRecords.h"
#include "Cp1252.h"
#include "FaultKit.h"
#include "FolderState.h"
#include "SettingsFile.h"
#include "SettingsPath.h"
#include "TarnholdSession.h"

namespace qen::robustness {
namespace {

namespace fs = std::filesystem;

struct TarnholdWrite {
  const char* name;
  const char* file;  // below the test's folder
  void (*arrange)(TarnholdSession&);
  void (*command)(TarnholdSession&);
  bool (*done)(const TarnholdSession&);
  bool keepsSettings;  // the command does not change the settings by itself
};

std::string OldRecordFile() { return std::string(tarnhold::kArenaRecordLength, 'o') + "tail"; }

const TarnholdWrite kWrites[] = {
    {"SaveArenaConfig", "saves/my.are",
     [](TarnholdSession& s) {
       WriteFileBytes(s.root + "saves/my.are", OldRecordFile());
       s.form->Controls().SetText(tarnhold::TextBox::ArenaServerName, "Saved Arena");
     },
     [](TarnholdSession& s) { s.form->SaveArenaConfig(s.root + "saves/my.are"); },
     [](const TarnholdSession& s) {
       const std::string bytes = ReadFileBytes(s.root + "saves/my.are");
       return bytes.substr(0, tarnhold::kArenaRecordLength) == tarnhold::EncodeArenaRecord(s.form->Controls().Settings()) &&
              bytes.substr(tarnhold::kArenaRecordLength) == "tail";
     },
     true},
    {"StartArenaServer", "game/System/Arena.ini",
     [](TarnholdSession& s) {
       WriteFileBytes(s.System() + "Arena.ini", ReadFileBytes(s.System() + "qen.ini") + "[Mine]\r\nKeep=1\r\n");
     },
     [](TarnholdSession& s) { s.form->StartServer(tarnhold::Mode::Arena); },
     [](const TarnholdSession& s) { return s.starter.requests.size() == 1; }, true},
    {"RememberGameFolder", "tarnhold/Tarnhold.ini", [](TarnholdSession&) {},
     [](TarnholdSession& s) {
       // The game folder typed again in another spelling: it is remembered.
       const std::string folder = s.root + "game";
       s.form->Controls().SetPathText(s.form->Controls().Text(tarnhold::TextBox::QenPath) == folder ? folder + "/" : folder);
     },
     [](const TarnholdSession& s) {
       return ReadFileBytes(s.root + "tarnhold/Tarnhold.ini") == "\"" + s.form->Controls().Settings().GameFolder + "\"\r\n";
     },
     false},
};

class TarnholdWriteFault : public ::testing::TestWithParam<std::tuple<int, WriteFault>> {};

TEST_P(TarnholdWriteFault, OneMessageNamingTheFileAndNothingLost) {
  const TarnholdWrite& w = kWrites[std::get<0>(GetParam())];
  const WriteFault faultKind = std::get<1>(GetParam());
  TarnholdSession s;
  w.arrange(s);
  const std::string path = s.root + w.file;
  FaultOnFile fault(s.root, path, faultKind);
  const FaultOutcome o = RunCommandUnderFault(
      s.root, s.prompter, fault, NeedsUnprivileged(faultKind), [&] { w.command(s); },
      [&] { return (w.keepsSettings ? s.Settings() : std::string()) + " started " + std::to_string(s.starter.requests.size()); },
      [&] { return w.done(s); });

  ASSERT_EQ(o.problem, "");
  ASSERT_EQ(o.messages.size(), 1u) << ::testing::PrintToString(o.messages);
  EXPECT_NE(o.messages[0].find(path), std::string::npos) << o.messages[0];
  EXPECT_NE(o.messages[0].find(ReasonOf(faultKind)), std::string::npos) << o.messages[0];
  EXPECT_EQ(o.filesChanged, "");
  EXPECT_EQ(o.stateAfter, o.stateBefore);
  EXPECT_TRUE(o.doneAfterUndo) << ::testing::PrintToString(o.retryMessages);
}

// A start finds a missing System folder before it writes anything; that
// case has its own test below.
std::vector<std::tuple<int, WriteFault>> WriteCases() {
  std::vector<std::tuple<int, WriteFault>> cases;
  for (int w = 0; w < static_cast<int>(std::size(kWrites)); ++w)
    for (WriteFault f : {WriteFault::ReadOnlyFolder, WriteFault::ReadOnlyFile, WriteFault::MissingFolder,
                         WriteFault::FolderInPlace, WriteFault::FullDiskAtStart, WriteFault::FullDiskMidway})
      if (!(std::string(kWrites[w].name) == "StartArenaServer" && f == WriteFault::MissingFolder))
        cases.emplace_back(w, f);
  return cases;
}

INSTANTIATE_TEST_SUITE_P(
    AllWrites, TarnholdWriteFault, ::testing::ValuesIn(WriteCases()),
    [](const auto& info) {
      return std::string(kWrites[std::get<0>(info.param)].name) + "_" + NameOf(std::get<1>(info.param));
    });

// The loop's batch file that cannot be written: the server is not started,
// the old batch file stays, Tarnhold stays open.
TEST(TarnholdStartFault, BatchFileThatCannotBeWritten) {
  TarnholdSession s;
  const std::string bat = s.System() + "CitadelLoop.bat";
  WriteFileBytes(bat, "old batch file\r\n");
  s.form->Controls().SetLoopChecked(tarnhold::Mode::Citadel, true);
  FaultOnFile fault(s.root, bat, WriteFault::FolderInPlace);
  fault.Apply();
  const std::size_t shown = s.MessageCount();
  EXPECT_FALSE(s.form->StartServer(tarnhold::Mode::Citadel));
  ASSERT_EQ(s.MessageCount(), shown + 1);
  EXPECT_NE(s.prompter.Messages().back().find(bat), std::string::npos) << s.prompter.Messages().back();
  EXPECT_TRUE(s.starter.requests.empty());
  EXPECT_TRUE(fs::is_directory(bat));
  fault.Undo();
  EXPECT_TRUE(s.form->StartServer(tarnhold::Mode::Citadel));
  EXPECT_EQ(s.starter.requests.size(), 1u);
}

// What a start needs is checked before anything is written.
TEST(TarnholdStartFault, MissingSystemFolderOrMainProfile) {
  for (const char* missing : {"game/System", "game/System/qen.ini"}) {
    SCOPED_TRACE(missing);
    TarnholdSession s;
    fs::remove_all(s.root + missing);
    const FolderState files = ReadFolderState(s.root);
    const std::size_t shown = s.MessageCount();
    EXPECT_FALSE(s.form->StartServer(tarnhold::Mode::Arena));
    ASSERT_EQ(s.MessageCount(), shown + 1);
    EXPECT_NE(s.prompter.Messages().back().find("The Arena server was not started."), std::string::npos);
    EXPECT_TRUE(s.starter.requests.empty());
    FolderState after = ReadFolderState(s.root);
    const std::string ini = "tarnhold/Tarnhold.ini";
    const auto now = after.files.find(ini);
    const auto was = files.files.find(ini);
    if (now != after.files.end() && (was == files.files.end() || now->second != was->second)) {
      // Rewritten only to hold what the path box shows, in a form that reads
      // back exactly (a path the code page cannot hold is stored encoded).
      const std::string shown = s.form->Controls().Text(tarnhold::TextBox::QenPath);
      EXPECT_EQ(now->second, "\"" + qen::Utf8ToCp1252Lossy(qen::PathForSettings(shown)) + "\"\r\n");
      EXPECT_EQ(tarnhold::ReadSettingsFile(s.root + "tarnhold/"), shown);
      if (was == files.files.end()) after.files.erase(now);
      else now->second = was->second;
    }
    EXPECT_TRUE(after.SameContent(files)) << DescribeDifference(files, after);
  }
}

// ---------------------------------------------------------------------------
// Loading damaged saved configurations.

std::string GoodArenaFile() {
  tarnhold::ServerSettings settings;
  settings.GameFolder = "/elsewhere/Quendral/";
  settings.ArenaServerName = "Loaded";
  return tarnhold::EncodeArenaRecord(settings);
}

struct LoadCase {
  const char* name;
  std::string (*bytes)();  // nullptr: no file
  bool refused;            // shorter than a record, or texts holding a line
                           // break or NUL: refused with a message
};

const LoadCase kLoads[] = {
    {"missing", nullptr, true},
    {"empty", [] { return std::string(); }, true},
    {"truncated", [] { return GoodArenaFile().substr(0, 700); }, true},
    {"oneByteShort", [] { return GoodArenaFile().substr(0, tarnhold::kArenaRecordLength - 1); }, true},
    {"shortText", [] { return std::string("This is a text file, not a saved configuration.\r\n"); }, true},
    {"allNul", [] { return std::string(tarnhold::kArenaRecordLength, '\0'); }, true},
    {"nulBytes",
     [] {
       std::string s = GoodArenaFile();
       for (std::size_t i = 0; i < s.size(); i += 5) s[i] = '\0';
       return s;
     },
     true},
    {"binary",
     [] {
       std::string s;
       for (std::size_t i = 0; i < 3000; ++i) s += static_cast<char>((i * 7919) % 251);
       return s;
     },
     true},
    {"binaryWithoutBreaks",
     [] {
       std::string s;
       for (std::size_t i = 0; i < 3000; ++i) {
         const char c = static_cast<char>((i * 7919) % 251);
         s += (c == '\0' || c == '\r' || c == '\n') ? 'x' : c;
       }
       return s;
     },
     false},
};

class TarnholdLoadDamaged : public ::testing::TestWithParam<int> {};

TEST_P(TarnholdLoadDamaged, RefusedByNameOrTakenWithoutHarm) {
  const LoadCase& c = kLoads[GetParam()];
  TarnholdSession s;
  const std::string path = s.root + "saves/damaged.are";
  if (c.bytes) WriteFileBytes(path, c.bytes());
  else fs::create_directories(s.root + "saves");
  const FolderState files = ReadFolderState(s.root);
  const std::string before = s.Settings();
  const std::size_t shown = s.MessageCount();

  const bool loaded = s.form->LoadArenaConfig(path);
  EXPECT_EQ(loaded, !c.refused);
  const FolderState after = ReadFolderState(s.root);
  if (c.refused) {
    ASSERT_EQ(s.MessageCount(), shown + 1);
    EXPECT_NE(s.prompter.Messages().back().find(path), std::string::npos) << s.prompter.Messages().back();
    EXPECT_EQ(s.Settings(), before);
    EXPECT_TRUE(after.SameContent(files)) << DescribeDifference(files, after);
  } else {
    // Taken as a record: the file itself stays as it was; only Tarnhold.ini
    // may change, as it remembers the loaded game folder.
    EXPECT_EQ(after.files.at("saves/damaged.are"), files.files.at("saves/damaged.are"));
    for (const auto& [rel, bytes] : files.files) {
      if (rel != "tarnhold/Tarnhold.ini") {
        EXPECT_EQ(after.files.at(rel), bytes) << rel;
      }
    }
  }
  // Tarnhold goes on: a good configuration loads, with its values.
  WriteFileBytes(s.root + "saves/good.are", GoodArenaFile());
  EXPECT_TRUE(s.form->LoadArenaConfig(s.root + "saves/good.are"));
  EXPECT_EQ(s.form->Controls().Settings().ArenaServerName, "Loaded");
}

INSTANTIATE_TEST_SUITE_P(AllDamage, TarnholdLoadDamaged, ::testing::Range(0, static_cast<int>(std::size(kLoads))),
                         [](const auto& info) { return std::string(kLoads[info.param].name); });

TEST(TarnholdLoadDamaged, CitadelFileShorterThanARecordIsRefused) {
  TarnholdSession s;
  const std::string path = s.root + "saves/short.cit";
  WriteFileBytes(path, GoodArenaFile());  // an Arena record is 10 bytes short of a Citadel one
  const std::string before = s.Settings();
  const std::size_t shown = s.MessageCount();
  EXPECT_FALSE(s.form->LoadCitadelConfig(path));
  ASSERT_EQ(s.MessageCount(), shown + 1);
  EXPECT_NE(s.prompter.Messages().back().find(path), std::string::npos);
  EXPECT_EQ(s.Settings(), before);
  EXPECT_FALSE(s.form->Controls().Settings().LoadingCitadel);
}

// Start-up with a damaged Tarnhold.ini: Tarnhold starts; the settings file is
// at most rewritten with the folder it read (as every start does), nothing
// else is written.
TEST(TarnholdStartDamaged, DamagedSettingsFile) {
  const char* const damage[] = {"missing", "empty", "nul", "binary", "unterminated"};
  for (const char* how : damage) {
    SCOPED_TRACE(how);
    FolderState files;
    TarnholdSession s([&](const std::string& root) {
      const std::string path = root + "tarnhold/Tarnhold.ini";
      const std::string h = how;
      if (h == "missing") fs::remove(path);
      if (h == "empty") WriteFileBytes(path, "");
      if (h == "nul") WriteFileBytes(path, std::string(300, '\0'));
      if (h == "binary") WriteFileBytes(path, "\x01\xff\"\x80\x81\r\n\x00\x00" + std::string(100, '\x9d'));
      if (h == "unterminated") WriteFileBytes(path, "\"" + root + "game/\r\n");
      files = ReadFolderState(root);
    });
    FolderState after = ReadFolderState(s.root);
    const std::string ini = "tarnhold/Tarnhold.ini";
    const auto now = after.files.find(ini);
    const auto was = files.files.find(ini);
    if (now != after.files.end() && (was == files.files.end() || now->second != was->second)) {
      // Rewritten only to hold what the path box shows, in a form that reads
      // back exactly (a path the code page cannot hold is stored encoded).
      const std::string shown = s.form->Controls().Text(tarnhold::TextBox::QenPath);
      EXPECT_EQ(now->second, "\"" + qen::Utf8ToCp1252Lossy(qen::PathForSettings(shown)) + "\"\r\n");
      EXPECT_EQ(tarnhold::ReadSettingsFile(s.root + "tarnhold/"), shown);
      if (was == files.files.end()) after.files.erase(now);
      else now->second = was->second;
    }
    EXPECT_TRUE(after.SameContent(files)) << DescribeDifference(files, after);
  }
}

}  // namespace
}  // namespace qen::robustness
