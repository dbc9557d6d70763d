// The server's profile and log never name one of the game's own files,
// whether the name was typed or came with a loaded configuration.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "ConfigRecords.h"
#include "FormFixture.h"

namespace tarnhold {
namespace {

namespace fs = std::filesystem;

// Every file below a folder with its bytes.
std::map<std::string, std::string> FilesBelow(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[e.path().string()] = bytes.str();
  }
  return files;
}

class GameOwnFilesTest : public test::FormTest {
 protected:
  void SetUp() override {
#ifndef _WIN32
    // Wine's stand-in: the start gets as far as it can.
    test::WriteScript(copy.temp.File("bin/wine"), "#!/bin/sh\nexit 0\n");
    path_ = std::make_unique<test::ScopedPath>(copy.temp.File("bin"));
#endif
    StartOnGame();
  }
  std::unique_ptr<test::ScopedPath> path_;
  test::ScopedEnv display_{"DISPLAY", std::nullopt};
};

// A typed name that is, with or without the extension it is given, one of
// the game's files is refused with a message naming it; the name stays.
TEST_F(GameOwnFilesTest, TypedNamesOfTheGamesFilesAreRefused) {
  struct Case {
    Mode mode;
    FileKind kind;
    const char* entry;
    const char* fileName;  // as the message names it
  } cases[] = {
      {Mode::Arena, FileKind::Profile, "qen", "qen.ini"},
      {Mode::Arena, FileKind::Profile, "QEN", "QEN.ini"},
      {Mode::Citadel, FileKind::Profile, "User", "User.ini"},
      {Mode::Arena, FileKind::Profile, "defuser", "defuser.ini"},
      {Mode::Arena, FileKind::Profile, "qen.ini", "qen.ini.ini"},
      {Mode::Citadel, FileKind::Profile, "ucc.exe", "ucc.exe.ini"},
      {Mode::Arena, FileKind::Profile, "velith.int", "velith.int.ini"},
      {Mode::Arena, FileKind::Profile, "Velith.EST", "Velith.EST.ini"},
      {Mode::Arena, FileKind::Profile, "qen.itt", "qen.itt.ini"},
      {Mode::Arena, FileKind::Profile, "Engine.dll", "Engine.dll.ini"},
      {Mode::Arena, FileKind::Profile, "Setup.EXE", "Setup.EXE.ini"},
      {Mode::Arena, FileKind::Profile, "Strings.int", "Strings.int.ini"},
      {Mode::Arena, FileKind::Log, "User.ini", "User.ini.log"},
      {Mode::Citadel, FileKind::Log, "qen.ini", "qen.ini.log"},
      {Mode::Citadel, FileKind::Log, "ucc.exe", "ucc.exe.log"},
      {Mode::Arena, FileKind::Log, "velith.det", "velith.det.log"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    prompter.shown.clear();
    prompter.inputs = {std::string(c.entry)};
    const ServerSettings before = S();
    if (c.kind == FileKind::Profile) {
      form->NameIniFile(c.mode);
    } else {
      form->NameLogFile(c.mode);
    }
    EXPECT_EQ(S(), before);
    ASSERT_EQ(Messages().size(), 1u);
    const std::string m = Messages()[0];
    const std::string current = before.*FileNameField(c.mode, c.kind);
    EXPECT_EQ(m.find("\"" + std::string(c.fileName) + "\" cannot be used as the name of the " + ModeName(c.mode)), 0u)
        << m;
    EXPECT_NE(m.find("the game's own files are never changed"), std::string::npos) << m;
    EXPECT_NE(m.find("The name stays \"" + current + "\"."), std::string::npos) << m;
  }
  // Names of the server's own are still taken.
  prompter.shown.clear();
  prompter.inputs = {std::string("qenduel"), std::string("velith"), std::string("ucc")};
  form->NameIniFile(Mode::Arena);
  form->NameIniFile(Mode::Citadel);
  form->NameLogFile(Mode::Arena);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(S().ArenaIniName, "qenduel.ini");
  EXPECT_EQ(S().CitadelIniName, "velith.ini");
  EXPECT_EQ(S().ArenaLogName, "ucc.log");
}

// A loaded configuration whose profile or log names one of the game's files,
// or whose log name does not end in .log as a typed one does, loads, but its
// start is refused before anything is written: no file of the game changes,
// none is added, nothing is started.
TEST_F(GameOwnFilesTest, StartWithAGameFileFromALoadedConfigurationWritesNothing) {
  struct Case {
    FileKind kind;
    const char* name;
  } cases[] = {
      {FileKind::Profile, "ucc.exe"},     {FileKind::Profile, "qen.ini"},      {FileKind::Profile, "User.ini"},
      {FileKind::Profile, "DEFUSER.INI"}, {FileKind::Profile, "qen.ini."},     {FileKind::Profile, "velith.int"},
      {FileKind::Profile, "qen.int"},     {FileKind::Profile, "Engine.dll"},   {FileKind::Log, "User.ini"},
      {FileKind::Log, "qen.ini"},         {FileKind::Log, "ucc.exe"},          {FileKind::Log, "Arena.ini"},
      {FileKind::Log, "ArenaLoop.bat"},   {FileKind::Log, "Arena"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool loop : {false, true}) {
      ServerSettings saved;
      saved.GameFolder = copy.game;
      saved.ArenaMap = "arena1.qen";
      saved.*FileNameField(Mode::Arena, c.kind) = c.name;
      saved.LoopServer = loop ? 1 : 0;
      copy.temp.Write("bad.are", EncodeArenaRecord(saved));
      ASSERT_TRUE(form->LoadArenaConfig(copy.temp.File("bad.are")));
      ASSERT_EQ(form->Controls().LoopChecked(Mode::Arena), loop);
      const auto before = FilesBelow(copy.game);
      prompter.shown.clear();
      EXPECT_FALSE(form->StartServer(Mode::Arena));
      ASSERT_EQ(Messages().size(), 1u);
      const std::string m = Messages()[0];
      EXPECT_NE(m.find(std::string(c.kind == FileKind::Profile ? "The ini file name \"" : "The log file name \"") +
                       c.name + "\" cannot be passed to the server: "),
                std::string::npos)
          << m;
      EXPECT_NE(m.find("The Arena server was not started."), std::string::npos) << m;
      EXPECT_TRUE(starter.requests.empty());
      EXPECT_EQ(FilesBelow(copy.game), before);
    }
  }
}

}  // namespace
}  // namespace tarnhold
