// Writing the server profile, the loop batch file and starting the server.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ConfigRecords.h"
#include "AtomicFile.h"
#include "FormFixture.h"
#include "GamePaths.h"
#include "ProfileFile.h"
#include "ServerLaunch.h"

namespace tarnhold {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Replaces one whole line inside a section of INI bytes; fails the test when
// the section or the line is not there.
void ReplaceLine(std::string& ini, const std::string& section, const std::string& from, const std::string& to) {
  // The brackets and the line break are part of the search, so a section whose name merely begins
  // the same way is not taken.
  const std::size_t s = ini.find("[" + section + "]\r\n");
  ASSERT_NE(s, std::string::npos) << section;
  // The section ends where the next header begins. For the last section nothing is found and end
  // is npos, which is larger than any position, so the check below still holds.
  const std::size_t end = ini.find("\r\n[", s + 1);
  // The line breaks on both sides make this match a whole line: FragLimit=20 does not match inside
  // FragLimit=200. The search begins at the header, whose own line break serves the first line of
  // the section.
  const std::size_t at = ini.find("\r\n" + from + "\r\n", s);
  // A match past the end belongs to a later section and counts as missing. When this fails, it
  // returns from the helper only; the test goes on, already marked as failed.
  ASSERT_TRUE(at != std::string::npos && at < end) << section << ": " << from;
  // The position is that of the line break before the line, so the two bytes of CR LF are skipped
  // and kept.
  ini.replace(at + 2, from.size(), to);
}

// On Linux the server starts through Wine (a stand-in on the PATH here), on
// Windows directly; the requests differ accordingly.
class ServerStartTest : public test::FormTest {
 protected:
  void SetUp() override {
#ifndef _WIN32
    test::WriteScript(copy.temp.File("bin/wine"), "#!/bin/sh\nexit 0\n");
    path_ = std::make_unique<test::ScopedPath>(copy.temp.File("bin"));
#endif
    StartOnGame();
  }
  std::string Wine() const { return copy.temp.File("bin/wine"); }
  // The server reads its paths in the Windows form, while the working folder of the request stays
  // in the form of the system the tests run on. Expectations use this for arguments and batch file
  // text, and SystemFolder for the working folder.
  static std::string ServerForm(const std::string& folder) {
#ifdef _WIN32
    return folder;  // already in the Windows form
#else
    return test::WineForm(folder);
#endif
  }
  std::string ServerFolder() const { return ServerForm(copy.game); }
  std::string SystemFolder() const { return copy.game + "System"; }
  // The request that starts ucc with these arguments in game: on Windows by
  // its name, under Wine as the file the System folder holds.
  ProcessRequest DirectStart(const std::string& game, const Names& serverArguments) const {
#ifdef _WIN32
    // The last member is the ready-made command line. It stays empty here because the arguments go
    // as a list; the loop on Windows is the one request that fills it.
    return {ServerForm(game) + "System\\ucc", serverArguments, game + "System", ""};
#else
    Names arguments{ServerForm(game) + "System\\ucc.exe"};
    arguments.insert(arguments.end(), serverArguments.begin(), serverArguments.end());
    return {Wine(), arguments, game + "System", ""};
#endif
  }
  // The request that starts the loop batch file of game.
  ProcessRequest LoopStart(const std::string& game) const {
#ifdef _WIN32
    const std::string batch = ServerForm(game) + "System\\ArenaLoop.bat";
    const char* comSpec = std::getenv("ComSpec");
    // With /s the interpreter removes the first and the last quote of the text after /c and leaves
    // the rest alone. The doubled quotes therefore leave one pair around the batch file's path,
    // and a folder with blanks still works.
    return {comSpec != nullptr ? comSpec : "cmd.exe", {"/c", batch}, game + "System", "/s /c \"\"" + batch + "\"\""};
#else
    // The batch file is named relative to the working folder, so the game folder's name does not
    // appear in the arguments at all.
    return {Wine(), {".\\ArenaLoop.bat"}, game + "System", ""};
#endif
  }
  std::string ArenaIni() const { return copy.Read("game/System/Arena.ini"); }
  std::string Profile(const std::string& file, const char* section, const char* key) const {
    // The default text separates a key that is missing from one with an empty value. The checks
    // that expect "" for a password rely on it: they prove the key is there.
    return qen::ReadProfileString(copy.System(file), section, key, "(missing)", 256);
  }

  // A pointer, because the folder can be put on the PATH only after SetUp has made it; on Windows
  // it stays null. It holds the changed PATH until the fixture goes.
  std::unique_ptr<test::ScopedPath> path_;
  // No display unless a test names one: the start is the plain one.
  test::ScopedEnv display_{"DISPLAY", std::nullopt};
};

TEST_F(ServerStartTest, FirstArenaStartSeedsTheProfileFromQenIni) {
  // The profile must not exist yet, or the start would use it and the seeding from qen.ini would
  // not be tested.
  ASSERT_FALSE(fs::exists(copy.System("Arena.ini")));
  ASSERT_TRUE(form->StartServer(Mode::Arena));
  EXPECT_TRUE(Messages().empty());

  // The expected bytes are qen.ini itself with six lines exchanged. Comparing the whole file shows
  // the written keys and also that the order, the line ends and the other sections were left
  // alone. The two passwords need no exchange: they are written as empty, and the lines are empty
  // in qen.ini already.
  std::string expected = copy.Read("game/System/qen.ini");
  ReplaceLine(expected, "Engine.GameReplicationInfo", "ServerName=A Quendral Server", "ServerName=Another Quendral Server");
  ReplaceLine(expected, "QEN.giMPArena", "FragLimit=20", "FragLimit=0");
  ReplaceLine(expected, "QEN.giMPArena", "TimeLimit=15", "TimeLimit=0");
  ReplaceLine(expected, "QEN.giMPArena", "bChangeLevels=True", "bChangeLevels=False");
  ReplaceLine(expected, "Engine.GameInfo", "MaxPlayers=16", "MaxPlayers=2");
  ReplaceLine(expected, "WinDrv.WindowsClient", "MinDesiredFrameRate=30", "MinDesiredFrameRate=0");
  EXPECT_EQ(ArenaIni(), expected);
  EXPECT_EQ(Profile("Arena.ini", "Engine.GameInfo", "AdminPassword"), "");
  EXPECT_EQ(Profile("Arena.ini", "Engine.GameInfo", "GamePassword"), "");
  // The reference is the sample outside the working copy, read in binary so that its line ends are
  // compared as they are.
  std::ifstream original(qen::test::SampleGameDir() + "/System/qen.ini", std::ios::binary);
  std::ostringstream qenIni;
  qenIni << original.rdbuf();
  EXPECT_EQ(copy.Read("game/System/qen.ini"), qenIni.str());  // never changed

  ASSERT_EQ(starter.requests.size(), 1u);
  // The map carries the game type after the question mark as one argument, and the ini and log
  // names go without a folder, since the server works in the System folder.
  EXPECT_EQ(starter.requests[0], DirectStart(copy.game, {"server", "arena1.qen?game=QEN.giMPArena", "ini=Arena.ini",
                                                       "log=Arena.log"}));
  EXPECT_FALSE(fs::exists(copy.System("ArenaLoop.bat")));
}

// With a display, Wine runs the server and its loop in a console window of
// their own (closing it ends them); without one, as before.
TEST_F(ServerStartTest, WithADisplayTheServerGetsAConsoleWindowOfItsOwn) {
#ifdef _WIN32
  // The skip leaves the test at run time; the code below it is still compiled on Windows.
  GTEST_SKIP() << "Windows gives every start a console window of its own";
#endif
  const std::string batch = ".\\ArenaLoop.bat";
  const std::vector<std::string> direct = {ServerFolder() + "System\\ucc.exe", "server",
                                           "arena1.qen?game=QEN.giMPArena", "ini=Arena.ini", "log=Arena.log"};
  // In the console the command interpreter runs the server tool by its name
  // in the System folder: it ends, and so ends the console, when it cannot.
  std::vector<std::string> directInConsole = direct;
  // The console start differs from the direct one in two ways: the tool is named relative to the
  // System folder, and wineconsole cmd /c is put in front of it.
  directInConsole[0] = ".\\ucc.exe";
  directInConsole.insert(directInConsole.begin(), {"wineconsole", "cmd", "/c"});
  struct Case {
    std::optional<std::string> display;
    bool loop;
    std::vector<std::string> arguments;
  } cases[] = {
      {":0", true, {"wineconsole", batch}},
      {":0", false, directInConsole},
      {"localhost:10.0", true, {"wineconsole", batch}},
      {"", true, {batch}},
      {std::nullopt, true, {batch}},
      {std::nullopt, false, direct},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display ? "DISPLAY=" + *c.display : std::string("no DISPLAY"));
    SCOPED_TRACE(c.loop ? "loop" : "once");
    // This takes the place of the fixture's empty setting for one round and puts it back at the
    // end of the round.
    test::ScopedEnv display("DISPLAY", c.display);
    starter.requests.clear();
    form->Controls().SetLoopChecked(Mode::Arena, c.loop);
    ASSERT_TRUE(form->StartServer(Mode::Arena)) << ::testing::PrintToString(Messages());
    ASSERT_EQ(starter.requests.size(), 1u);
    EXPECT_EQ(starter.requests[0], (ProcessRequest{Wine(), c.arguments, SystemFolder(), ""}));
  }
}

// While the closing notice shows, the form looks at the started process: one
// that runs or has ended well is no failure; one that has ended with a
// failure is told, once, with what was started and how it ended.
TEST_F(ServerStartTest, AStartWhoseProcessEndsWithAFailureIsTold) {
  // While starter.end is unset the process counts as still running, which is no failure.
  ASSERT_TRUE(form->StartServer(Mode::Arena));
  EXPECT_FALSE(form->StartHasFailed());
  starter.end = ProcessEnd{0, 0};
  EXPECT_FALSE(form->StartHasFailed());
  // Asking for the message when there is no failure to tell must show nothing, so the caller need
  // not check first.
  form->TellStartFailure();
  EXPECT_TRUE(Messages().empty());

  // The second start needs a process that runs again, or the end of the first one would be taken
  // for its own.
  starter.end.reset();
  form->Controls().SelectTab(kCitadelTab);
  form->Controls().SetLoopChecked(Mode::Citadel, true);
  ASSERT_TRUE(form->StartServer(Mode::Citadel));
  EXPECT_FALSE(form->StartHasFailed());
#ifdef _WIN32
  starter.end = ProcessEnd{9009, 0};
  const std::string reason = "The restart loop \"" + copy.System("CitadelLoop.bat") +
                             "\" ended at once with exit code 9009: the command interpreter found no such batch "
                             "file or command.";
#else
  // An exit status keeps only its lowest eight bits on these systems: 9009 - 35 * 256 = 49. That
  // is why the message for 49 can speak of the interpreter's code 9009, and why the Windows branch
  // tests the full number.
  starter.end = ProcessEnd{49, 0};
  const std::string reason = "Wine, asked to run the restart loop \"" + copy.System("CitadelLoop.bat") +
                             "\", ended at once with exit code 49: the command interpreter found no such batch "
                             "file or command (its code 9009).";
#endif
  EXPECT_TRUE(form->StartHasFailed());
  EXPECT_TRUE(Messages().empty());  // not yet: the window closes its notice first
  form->TellStartFailure();
  EXPECT_EQ(Messages(), Names{"The Citadel server did not start. " + reason});
  EXPECT_EQ(prompter.shown.back().title, "Tarnhold");
  // Telling the failure also forgets it, so a second call adds no message.
  EXPECT_FALSE(form->StartHasFailed());
  form->TellStartFailure();
  EXPECT_EQ(Messages().size(), 1u);

  // A refused start leaves nothing to look at.
  starter.requests.clear();
  prompter.shown.clear();
  // The refused start follows one that failed, so this also shows that no earlier process is
  // looked at in its place.
  form->Controls().SetPathText(copy.temp.File("nowhere"));
  EXPECT_FALSE(form->StartServer(Mode::Citadel));
  EXPECT_FALSE(form->StartHasFailed());
  EXPECT_TRUE(starter.requests.empty());
}

TEST_F(ServerStartTest, SecondStartChangesOnlyTheListedKeys) {
  ASSERT_TRUE(form->StartServer(Mode::Arena));
  // A section of the administrator's own is added after the first start. The second start has to
  // work on the existing profile; seeding it from qen.ini again would lose this section.
  std::string edited = ArenaIni() + "[Admin.Notes]\r\nNote=keep me\r\n";
  copy.temp.Write("game/System/Arena.ini", edited);

  form->Controls().SetText(TextBox::ArenaServerName, "Night arena");
  form->Controls().SetNumericText(NumericBox::ArenaKillsToWin, "25");
  form->Controls().SelectListEntry(ListBox::CycleArenaLevels, 1);
  form->Controls().SetText(TextBox::ArenaAdminPassword, " adm pw ");
  ASSERT_TRUE(form->StartServer(Mode::Arena));
  // The old values are those the first start wrote, such as FragLimit=0, and not those of qen.ini.
  // Four lines change, and the other keys are written with the value they had.
  ReplaceLine(edited, "Engine.GameReplicationInfo", "ServerName=Another Quendral Server", "ServerName=Night arena");
  ReplaceLine(edited, "QEN.giMPArena", "FragLimit=0", "FragLimit=25");
  ReplaceLine(edited, "QEN.giMPArena", "bChangeLevels=False", "bChangeLevels=True");
  // The blanks around the password reach the profile as typed, in contrast to a configuration
  // file, from which a password comes back trimmed.
  ReplaceLine(edited, "Engine.GameInfo", "AdminPassword=", "AdminPassword= adm pw ");
  EXPECT_EQ(ArenaIni(), edited);
}

TEST_F(ServerStartTest, CitadelStartWritesItsThirteenKeys) {
  form->Controls().SelectTab(kCitadelTab);
  form->Controls().SetNumberOfCitadels(3);
  // Three citadels come with a goal of 3 seals and 1 per citadel, so one step up gives 2. The
  // profile then gets SealGoal=3 and SealBudget=2.
  form->Controls().SpinUp(UpDown::SealsPerCitadel);
  form->Controls().SelectListEntry(ListBox::AutoTeamSelection, 1);
  form->Controls().SetNumericText(NumericBox::MaxTeamSize, "3");
  form->Controls().SetNumericText(NumericBox::CitadelTimeLimit, "45");
  form->Controls().SetText(TextBox::CitadelServerName, "Siege");
  form->Controls().SetText(TextBox::CitadelGamePassword, "join");
  ASSERT_TRUE(form->StartServer(Mode::Citadel));
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } keys[] = {
      {"Engine.GameReplicationInfo", "ServerName", "Siege"},
      {"QEN.giMPBattle", "FragLimit", "0"},
      {"QEN.giMPBattle", "TimeLimit", "45"},
      {"QEN.giMPBattle", "bChangeLevels", "False"},
      {"Engine.GameInfo", "MaxPlayers", "2"},
      {"WinDrv.WindowsClient", "MinDesiredFrameRate", "0"},
      {"Engine.GameInfo", "AdminPassword", ""},
      {"Engine.GameInfo", "GamePassword", "join"},
      {"QEN.menuStartBattleServer", "NumCitadels", "3"},
      {"QEN.CitadelGameReplicationInfo", "SealGoal", "3"},
      {"QEN.giMPBattle", "SealBudget", "2"},
      {"QEN.giMPBattle", "bAutoTeamSelect", "True"},
      {"QEN.giMPBattle", "MaxTeamSize", "3"},
  };
  // The keys are read one by one, as they lie in five sections; limits that Arena writes under
  // QEN.giMPArena go under QEN.giMPBattle here.
  for (const auto& k : keys) EXPECT_EQ(Profile("Citadel.ini", k.section, k.key), k.value) << k.key;
  EXPECT_EQ(Profile("Citadel.ini", "QEN.menuStartBattleServer", "LastMap"), "battle2Keep.qen");  // kept
  ASSERT_EQ(starter.requests.size(), 1u);
  // The map is the first of the list for three citadels, which was refilled when their number
  // changed.
  EXPECT_EQ(starter.requests[0], DirectStart(copy.game, {"server", "Battle3Fens.qen?game=QEN.giMPBattle",
                                                       "ini=Citadel.ini", "log=Citadel.log"}));
}

TEST_F(ServerStartTest, MissingKeysAndSectionsAreAdded) {
  // This qen.ini lacks three of the four sections and two keys of the remaining one, so both ways
  // of adding are needed in a single start.
  copy.temp.Write("game/System/qen.ini", "[Engine.GameInfo]\r\nMaxPlayers=8\r\n\r\n[Other]\r\nA=1\r\n");
  ASSERT_TRUE(form->StartServer(Mode::Arena));
  // MaxPlayers changes in place. The two passwords go to the end of their section, before the
  // blank line that separates it from the next. Missing sections follow at the end of the file, in
  // the order in which their first keys are written.
  EXPECT_EQ(ArenaIni(),
            "[Engine.GameInfo]\r\nMaxPlayers=2\r\nAdminPassword=\r\nGamePassword=\r\n\r\n[Other]\r\nA=1\r\n"
            "[Engine.GameReplicationInfo]\r\nServerName=Another Quendral Server\r\n"
            "[QEN.giMPArena]\r\nFragLimit=0\r\nTimeLimit=0\r\nbChangeLevels=False\r\n"
            "[WinDrv.WindowsClient]\r\nMinDesiredFrameRate=0\r\n");
}

TEST_F(ServerStartTest, LoopWritesTheBatchFileAndStartsItThroughTheInterpreter) {
  form->Controls().SetLoopChecked(Mode::Arena, true);
  ASSERT_TRUE(form->StartServer(Mode::Arena));
  // The batch file names the server tool without its extension, unlike the direct start under
  // Wine, which has to name the file itself.
  const std::string command =
      ServerFolder() + "System\\ucc server arena1.qen?game=QEN.giMPArena ini=Arena.ini log=Arena.log";
  EXPECT_EQ(copy.Read("game/System/ArenaLoop.bat"),
            test::ExpectedLoopBatch("Arena", "cd " + ServerFolder() + "System", command));
  ASSERT_EQ(starter.requests.size(), 1u);
  // A single request goes out, and it is for the batch file: the loop starts the server, so the
  // form must not start it as well.
  EXPECT_EQ(starter.requests[0], LoopStart(copy.game));
}

TEST_F(ServerStartTest, TheTabsOwnCheckBoxDecides) {
  // The old text serves as a marker: if the Citadel start wrote a batch file against its own clear
  // box, the text would be gone.
  copy.temp.Write("game/System/CitadelLoop.bat", "old batch");
  form->Controls().SetLoopChecked(Mode::Arena, true);  // the Citadel box stays clear
  ASSERT_TRUE(form->StartServer(Mode::Citadel));
  EXPECT_EQ(copy.Read("game/System/CitadelLoop.bat"), "old batch");
  ASSERT_EQ(starter.requests.size(), 1u);
  EXPECT_EQ(starter.requests[0], DirectStart(copy.game, {"server", "battle2Keep.qen?game=QEN.giMPBattle",
                                                       "ini=Citadel.ini", "log=Citadel.log"}));
}

TEST_F(ServerStartTest, GameFolderWithBlanksIsQuotedAndPassedAsOneArgument) {
  // The separator is taken from the game folder's own end, so the test builds a folder in the
  // right form on either system.
  const char sep = copy.game.back();
  const std::string spaced = copy.temp.File("my games") + sep + "Qen" + sep;
  qen::test::CopyTree(copy.game, spaced);
  form->Controls().SetPathText(spaced);
  form->Controls().SetLoopChecked(Mode::Arena, true);
  ASSERT_TRUE(form->StartServer(Mode::Arena));
  const std::string folder = ServerForm(spaced);
  // Quotes go around the program's path alone. With the arguments inside them, the interpreter
  // would look for a program of that whole name.
  const std::string command =
      "\"" + folder + "System\\ucc\" server arena1.qen?game=QEN.giMPArena ini=Arena.ini log=Arena.log";
  EXPECT_EQ(copy.Read("my games/Qen/System/ArenaLoop.bat"),
            test::ExpectedLoopBatch("Arena", "cd \"" + folder + "System\"", command));
  EXPECT_EQ(starter.requests.back(), LoopStart(spaced));

  // The same folder is started again without the loop. The request holds its arguments as separate
  // entries, so the folder goes in without quotes of its own.
  form->Controls().SetLoopChecked(Mode::Arena, false);
  ASSERT_TRUE(form->StartServer(Mode::Arena));
  EXPECT_EQ(starter.requests.back(),
            DirectStart(spaced, {"server", "arena1.qen?game=QEN.giMPArena", "ini=Arena.ini", "log=Arena.log"}));
}

TEST_F(ServerStartTest, NamedProfileAndLogAreUsed) {
  // Both entries lead to the same base name: the blanks around the second are removed, and each
  // command adds its own extension, giving Duel.ini and Duel.log.
  prompter.inputs = {std::string("Duel"), std::string(" Duel ")};
  form->NameIniFile(Mode::Arena);
  form->NameLogFile(Mode::Arena);
  ASSERT_TRUE(form->StartServer(Mode::Arena));
  EXPECT_TRUE(fs::exists(copy.System("Duel.ini")));
  // The named profile is used instead of the default one, so Arena.ini must not appear beside it.
  EXPECT_FALSE(fs::exists(copy.System("Arena.ini")));
  EXPECT_EQ(starter.requests[0],
            DirectStart(copy.game, {"server", "arena1.qen?game=QEN.giMPArena", "ini=Duel.ini", "log=Duel.log"}));
}

TEST_F(ServerStartTest, NamingAsksWithTheModesPrompt) {
  // Four different answers show that each command stores its name in its own setting.
  prompter.inputs = {std::string("A"), std::string("B"), std::string("C"), std::string("D")};
  form->NameIniFile(Mode::Arena);
  form->NameLogFile(Mode::Arena);
  form->NameIniFile(Mode::Citadel);
  form->NameLogFile(Mode::Citadel);
  const Names prompts = {"Enter a name for the Arena ini file, do not add an extension.",
                         "Enter a name for the Arena log file, do not add an extension.",
                         "Enter a name for the Citadel ini file, do not add an extension.",
                         "Enter a name for the Citadel log file, do not add an extension."};
  ASSERT_EQ(prompter.shown.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(prompter.shown[i].kind, "input");
    EXPECT_EQ(prompter.shown[i].text, prompts[i]);
    EXPECT_EQ(prompter.shown[i].title, "Tarnhold");
  }
  EXPECT_EQ(S().ArenaIniName, "A.ini");
  EXPECT_EQ(S().ArenaLogName, "B.log");
  EXPECT_EQ(S().CitadelIniName, "C.ini");
  EXPECT_EQ(S().CitadelLogName, "D.log");
}

// The box offers the name in use without its extension; Enter keeps it as
// it is, even a name that lacks the extension (a record saved that way).
TEST_F(ServerStartTest, TheNameInUseIsOfferedAndEnterKeepsIt) {
  EXPECT_EQ(form->FileNameInUse(Mode::Arena, FileKind::Profile), "Arena.ini");
  EXPECT_EQ(form->FileNameInUse(Mode::Citadel, FileKind::Log), "Citadel.log");
  // The second Duel, the Odd and the Arena equal what the box offers at that moment. An answer
  // equal to the offer leaves the name untouched; otherwise Odd would become Odd.log and Arena.LOG
  // would become Arena.log.
  prompter.inputs = {std::string("Duel"), std::string("Duel"), std::string("Odd"), std::string("Arena")};
  form->NameIniFile(Mode::Arena);
  form->NameIniFile(Mode::Arena);
  EXPECT_EQ(S().ArenaIniName, "Duel.ini");
  // The name is put in directly, since the naming command would have added the extension.
  form->Controls().PutFileName(Mode::Citadel, FileKind::Log, "Odd");
  form->NameLogFile(Mode::Citadel);
  EXPECT_EQ(S().CitadelLogName, "Odd");
  form->Controls().PutFileName(Mode::Arena, FileKind::Log, "Arena.LOG");
  form->NameLogFile(Mode::Arena);
  EXPECT_EQ(S().ArenaLogName, "Arena.LOG");
  ASSERT_EQ(prompter.shown.size(), 4u);
  // The extension is left out of the offer without regard to case, so Arena.LOG is offered as
  // Arena.
  const Names offered = {"Arena", "Duel", "Odd", "Arena"};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(prompter.shown[i].spec.initialName, offered[i]) << i;
  EXPECT_EQ(form->FileNameInUse(Mode::Arena, FileKind::Profile), "Duel.ini");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ServerStartTest, CancelKeepsTheNameAndAnEmptyEntryRestoresTheDefault) {
  // The three answers are a name, Cancel and blanks only. Cancel keeps Duel.ini, while an entry
  // that is empty once trimmed goes back to Arena.ini, so the two must stay distinct.
  prompter.inputs = {std::string("Duel"), std::nullopt, std::string("   ")};
  form->NameIniFile(Mode::Arena);
  form->NameIniFile(Mode::Arena);
  EXPECT_EQ(S().ArenaIniName, "Duel.ini");
  form->NameIniFile(Mode::Arena);
  EXPECT_EQ(S().ArenaIniName, "Arena.ini");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ServerStartTest, NamesThatAreNoPlainFileNamesAreRefused) {
  // The entries cover folder separators and drive colons, which would lead out of the System
  // folder, blanks and tabs, which would split an argument, characters with a meaning to the
  // command interpreter, and a letter outside Windows-1252.
  for (const char* entry : {"..\\..\\evil", "../x", "sub/dir", "a b", "a&b", "a|b", "a<b", "a>b", "a^b", "a%b",
                            "a\"b", "a?b", "C:x", "a\tb", "x\xE4\xB8\xAD"}) {
    prompter.shown.clear();
    prompter.inputs = {std::string(entry)};
    form->NameLogFile(Mode::Citadel);
    EXPECT_EQ(S().CitadelLogName, "Citadel.log") << entry;
    ASSERT_EQ(Messages().size(), 1u) << entry;
    // The message names the file name that stays in use, so the user knows what the next start
    // will write to.
    EXPECT_NE(Messages()[0].find("Citadel.log"), std::string::npos) << Messages()[0];
  }
}

class StartRefusalTest : public ServerStartTest {
 protected:
  // A refusal is three things together: a false result, exactly one message holding the given
  // part, and no request to the starter. Since the messages are counted, a test that calls this a
  // second time must empty prompter.shown first.
  void ExpectRefused(Mode mode, const std::string& part) {
    EXPECT_FALSE(form->StartServer(mode));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(part), std::string::npos) << Messages()[0];
    EXPECT_TRUE(starter.requests.empty());
  }
};

TEST_F(StartRefusalTest, NoMapSelected) {
  for (const auto& e : fs::directory_iterator(copy.game + "Maps")) fs::remove(e.path());
  form->Controls().SetPathText(copy.game + " ");  // refills: both lists empty
  ExpectRefused(Mode::Arena, "No Arena map is selected");
  // The map is checked before the profile is made, so a refused start leaves no file behind.
  EXPECT_FALSE(fs::exists(copy.System("Arena.ini")));
}

TEST_F(StartRefusalTest, NoSystemFolder) {
  fs::remove_all(copy.game + "System");
  ExpectRefused(Mode::Citadel, "There is no System folder");
}

TEST_F(StartRefusalTest, NoGameFolder) {
  form->Controls().SetPathText("");
  ExpectRefused(Mode::Arena, "No Quendral folder");
}

TEST_F(StartRefusalTest, NoQenIniToSeedANewProfile) {
  // The seed is needed only while Arena.ini does not exist; the next test removes qen.ini as well,
  // but with a profile in place, and starts.
  fs::remove(copy.System("qen.ini"));
  ExpectRefused(Mode::Arena, "qen.ini");
  EXPECT_FALSE(fs::exists(copy.System("Arena.ini")));
}

TEST_F(StartRefusalTest, ExistingProfileNeedsNoQenIni) {
  copy.temp.Write("game/System/Arena.ini", "[Engine.GameInfo]\r\nMaxPlayers=9\r\n");
  fs::remove(copy.System("qen.ini"));
  EXPECT_TRUE(form->StartServer(Mode::Arena));
  // The 9 in the file gives way to the form's 2, which shows that the existing profile was updated
  // and not just accepted.
  EXPECT_EQ(Profile("Arena.ini", "Engine.GameInfo", "MaxPlayers"), "2");
}

TEST_F(StartRefusalTest, MapNameWithCharactersTheCommandLineTreatsSpecially) {
  copy.temp.Write("game/Maps/arena a&b.qen", "");
  form->Controls().SetPathText(copy.game + " ");
  // The blank sorts before the digit of arena1.qen, so the new map is first and is the one
  // selected after the refill. If it were not, the start would go ahead with another map.
  ASSERT_EQ(form->Controls().List(ListBox::ArenaSelectMap).items[0], "arena a&b.qen");
  ExpectRefused(Mode::Arena, "\"arena a&b.qen\"");
  EXPECT_FALSE(fs::exists(copy.System("Arena.ini")));
}

TEST_F(StartRefusalTest, ProfileNameFromALoadedFileIsCheckedToo) {
  ServerSettings saved = S();
  saved.GameFolder = copy.game;
  saved.ArenaIniName = "..\\..\\win.ini";
  copy.temp.Write("bad.are", EncodeArenaRecord(saved));
  // The load accepts the name, because it does not pass through the naming prompt that would
  // refuse it. The check at the start is therefore needed as well and must not be dropped as a
  // repetition.
  ASSERT_TRUE(form->LoadArenaConfig(copy.temp.File("bad.are")));
  ExpectRefused(Mode::Arena, "..\\..\\win.ini");
}

#ifndef _WIN32  // Windows starts the server without Wine
TEST_F(StartRefusalTest, NoWine) {
  test::ScopedPath empty(copy.temp.File("nothing"));
  ExpectRefused(Mode::Arena, "Wine was not found");
  EXPECT_FALSE(fs::exists(copy.System("Arena.ini")));
}
#endif

#ifndef _WIN32
// The command interpreter reads the batch file in the console's code page,
// which Wine takes from the locale: the file is written in it, letters
// outside ASCII included, and every other byte is as for an ASCII folder.
// (Wine reaches such a folder only in a locale the C library has: the
// setup makes these.)
TEST_F(ServerStartTest, LoopBatchFileIsWrittenInTheConsolesCodePage) {
  const struct {
    const char* locale;
    const char* name;   // UTF-8
    const char* bytes;  // in the locale's code page
  } cases[] = {
      {"C.UTF-8", "M\xC3\xBAsica", "M\xA3sica"},                 // Música, 437
      {"C.UTF-8", "Jos\xC3\xA9", "Jos\x82"},                      // José, 437
      {"de_DE.UTF-8", "S\xC3\xA3o-Jos\xC3\xA9", "S\xC6o-Jos\x82"},  // São-José, 850
      {"ru_RU.UTF-8", "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0", "\x88\xA3\xE0\xA0"},  // Игра, 866
      {"hi_IN.UTF-8", "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0", "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0"},  // UTF-8
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.name);
    const test::ScopedEnv locale("LC_ALL", std::string(c.locale));
    // The locale is part of the folder because the last two cases share a name; each then works in
    // a copy of its own.
    const std::string game = copy.temp.File(std::string(c.name) + "/" + c.locale) + "/";
    qen::test::CopyTree(copy.game, game);
    prompter.folders.push_back(game);
    form->Browse();  // the folder dialog: the path box takes only Windows-1252
    ASSERT_EQ(S().GameFolder, game);
    form->Controls().SetLoopChecked(Mode::Arena, true);
    starter.requests.clear();
    ASSERT_TRUE(form->StartServer(Mode::Arena)) << ::testing::PrintToString(Messages());
    const std::string folder = ServerForm(game);
    // The expected text is first built in UTF-8, and the loop below exchanges each occurrence of
    // the name for its bytes in the code page. The rest of the text is ASCII and stays the same.
    std::string expected = test::ExpectedLoopBatch(
        "Arena", "cd " + folder + "System",
        folder + "System\\ucc server arena1.qen?game=QEN.giMPArena ini=Arena.ini log=Arena.log");
    // The search goes on behind the bytes just put in. In the last case they equal the name, so a
    // search from the same position would find it again without end.
    for (std::size_t at = 0; (at = expected.find(c.name, at)) != std::string::npos; at += std::strlen(c.bytes)) {
      expected.replace(at, std::strlen(c.name), c.bytes);
    }
    std::string written;
    ASSERT_TRUE(qen::ReadWholeFile(game + "System/ArenaLoop.bat", written));
    EXPECT_EQ(written, expected);
    EXPECT_EQ(starter.requests, std::vector<ProcessRequest>{LoopStart(game)});
  }
}

// A letter the console's code page has not: the loop would work in another
// folder, so it is refused before anything is written; started directly,
// the server gets its names through the wide-character API.
TEST_F(StartRefusalTest, LoopWithLettersTheConsolesCodePageCannotHold) {
  const test::ScopedEnv locale("LC_ALL", std::string("C.UTF-8"));  // code page 437
  const std::string russian = copy.temp.File("\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0") + "/";  // Игра
  qen::test::CopyTree(copy.game, russian);
  prompter.folders.push_back(russian);
  form->Browse();  // the folder dialog: the path box takes only Windows-1252
  ASSERT_EQ(S().GameFolder, russian);
  // The messages are counted from here, so anything shown while the folder was chosen is dropped.
  prompter.shown.clear();
  form->Controls().SetLoopChecked(Mode::Arena, true);
  ExpectRefused(Mode::Arena, "The Quendral folder \"" + russian + "\" holds letters that the command interpreter "
                             "cannot read in the restart loop's batch file: it reads the file in code page 437 (Wine's "
                             "code page for this locale)");
  EXPECT_FALSE(qen::FileExists(russian + "System/ArenaLoop.bat"));
  EXPECT_FALSE(qen::FileExists(russian + "System/Arena.ini"));

  // A map named so, in a plain folder.
  prompter.shown.clear();
  const std::string map = "arena\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0.qen";
  copy.temp.Write("game/Maps/" + map, "");
  // Back in the plain folder the map's name is the one thing left to refuse. The added blank makes
  // the box refill the lists, so the new map appears in them.
  form->Controls().SetPathText(copy.game + " ");
  const Names& maps = form->Controls().List(ListBox::ArenaSelectMap).items;
  // The entry is looked up by name, so the test does not depend on where letters outside ASCII are
  // sorted.
  const auto at = std::find(maps.begin(), maps.end(), map);
  ASSERT_NE(at, maps.end());
  form->Controls().SelectListEntry(ListBox::ArenaSelectMap, static_cast<int>(at - maps.begin()));
  ASSERT_EQ(S().ArenaMap, map);
  ExpectRefused(Mode::Arena, "The Arena map name \"" + map + "\" holds letters");
  EXPECT_FALSE(qen::FileExists(copy.System("ArenaLoop.bat")));

  // An ini file name of Windows-1252 that code page 437 lacks.
  form->Controls().SelectListEntry(ListBox::ArenaSelectMap, 0);
  // The naming prompt accepts this letter because Windows-1252 has it. The limit of the console's
  // code page applies only when the loop is to be written, so it has to be checked at the start.
  prompter.inputs = {std::string("\xC3\x98rsted")};  // Ørsted
  form->NameIniFile(Mode::Arena);
  ASSERT_EQ(S().ArenaIniName, "\xC3\x98rsted.ini");
  prompter.shown.clear();
  ExpectRefused(Mode::Arena, "The Arena ini file name \"\xC3\x98rsted.ini\" holds letters");
  EXPECT_FALSE(qen::FileExists(copy.System("ArenaLoop.bat")));

  // The ini name stays as it is and only the loop is switched off: the same settings now start, so
  // the refusal depended on the batch file.
  form->Controls().SetLoopChecked(Mode::Arena, false);
  prompter.shown.clear();
  EXPECT_TRUE(form->StartServer(Mode::Arena));
}

// Wine cannot start a program in a folder whose name holds a double quote
// (it ends at once, with the status c0000135): refused before anything is
// written, as the loop is.
TEST_F(StartRefusalTest, FolderWithADoubleQuoteUnderWine) {
  const std::string quoted = copy.temp.File("Qen \"1\"") + "/";
  qen::test::CopyTree(copy.game, quoted);
  prompter.folders.push_back(quoted);
  form->Browse();
  ASSERT_EQ(S().GameFolder, quoted);
  prompter.shown.clear();
  // Both ways are refused, but for different reasons: the loop because of its batch file, the
  // direct start because of Wine. The message has to name the one that applies.
  for (const bool loop : {false, true}) {
    SCOPED_TRACE(loop);
    prompter.shown.clear();
    form->Controls().SetLoopChecked(Mode::Arena, loop);
    ExpectRefused(Mode::Arena, "The Quendral folder \"" + quoted + "\" holds ");
    EXPECT_NE(Messages()[0].find(loop ? "which the restart loop's batch file cannot hold"
                                      : "and Wine cannot start a program in a folder so named"),
              std::string::npos)
        << Messages()[0];
    EXPECT_FALSE(qen::FileExists(quoted + "System/Arena.ini"));
  }
}
#endif

TEST_F(StartRefusalTest, ProfileThatCannotBeWritten) {
  qen::SetAtomicWriteFailAfterBytes(100);
  const bool started = form->StartServer(Mode::Arena);
  // The forced failure ends before the checks, so a failing ASSERT cannot carry it into later
  // tests.
  qen::SetAtomicWriteFailAfterBytes(-1);
  EXPECT_FALSE(started);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find(copy.System("Arena.ini")), std::string::npos) << Messages()[0];
  EXPECT_NE(Messages()[0].find(qen::test::DiskFullText()), std::string::npos) << Messages()[0];
  // The write broke off after 100 bytes and the profile did not exist before, so none may be there
  // now. A partial one would be taken as an existing profile by the next start.
  EXPECT_FALSE(fs::exists(copy.System("Arena.ini")));
  EXPECT_TRUE(starter.requests.empty());
}

TEST_F(StartRefusalTest, BatchFileThatCannotBeWritten) {
  // A folder with something in it bears the batch file's name, so no file can be put in its place.
  // The message must name this path, and no server may be started.
  copy.temp.MakeDir("game/System/ArenaLoop.bat/in-the-way");
  form->Controls().SetLoopChecked(Mode::Arena, true);
  ExpectRefused(Mode::Arena, copy.System("ArenaLoop.bat"));
}

// The server tool is looked up without regard to case; without it nothing is
// written, with or without the loop.
TEST_F(StartRefusalTest, NoServerTool) {
  fs::remove(copy.System("ucc.exe"));
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop);
    // A fresh prompter for each round keeps the count of messages at one.
    prompter = qen::ScriptedPrompter();
    form->Controls().SetLoopChecked(Mode::Arena, loop);
    ExpectRefused(Mode::Arena, "\"ucc.exe\" was not found in the System folder \"" + SystemFolder() + "\"");
    EXPECT_FALSE(fs::exists(copy.System("Arena.ini")));
    EXPECT_FALSE(fs::exists(copy.System("ArenaLoop.bat")));
  }
  // The loop box is still checked from the last round, so this start finds the tool in capitals
  // with the loop on.
  copy.temp.Write("game/System/UCC.EXE", "");
  prompter = qen::ScriptedPrompter();
  EXPECT_TRUE(form->StartServer(Mode::Arena));
  EXPECT_TRUE(Messages().empty());
}

// A game folder typed as a relative path: the server, which works in the
// System folder, is given the absolute one.
TEST_F(ServerStartTest, RelativeGameFolderIsMadeAbsolute) {
  const fs::path here = fs::current_path();
  // The relative name is resolved against the current folder, which must therefore be the one that
  // holds the game copy during the start.
  fs::current_path(copy.temp.path());
  form->Controls().SetPathText("game");
  form->Controls().SetLoopChecked(Mode::Arena, true);
  const bool started = form->StartServer(Mode::Arena);
  // The old folder is set again before the first ASSERT, which could leave the test early and let
  // later tests run in the wrong place.
  fs::current_path(here);
  ASSERT_TRUE(started) << (Messages().empty() ? "" : Messages()[0]);
  ASSERT_EQ(starter.requests.size(), 1u);
  EXPECT_EQ(fs::path(starter.requests[0].workingFolder), fs::path(SystemFolder()));
  EXPECT_TRUE(fs::path(starter.requests[0].workingFolder).is_absolute());
  // The batch file changes to the absolute folder too. A relative one would be resolved from the
  // System folder, where the interpreter already works, and lead nowhere.
  EXPECT_NE(copy.Read("game/System/ArenaLoop.bat").find("cd " + ServerFolder() + "System"), std::string::npos);
}

TEST_F(StartRefusalTest, ServerThatCannotBeStarted) {
  // The starter itself reports the failure here, after the form's own checks have passed; its
  // reason must reach the user in a single message.
  starter.ok = false;
  EXPECT_FALSE(form->StartServer(Mode::Arena));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("Permission denied"), std::string::npos) << Messages()[0];
}

}  // namespace
}  // namespace tarnhold
