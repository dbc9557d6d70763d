// Starting the server on Windows (under Wine here): the form's request, its
// command line and CreateProcessW, with a stand-in server as the game's
// System\ucc.exe that records what it was given.
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <filesystem>

#include "AtomicFile.h"
#include "ConsoleCodePage.h"
#include "FormFixture.h"
#include "GamePaths.h"
#include "ServerLaunch.h"
#include "SystemProcessStarter.h"
#include "WindowsProcess.h"

namespace tarnhold {
namespace {

std::wstring Wide(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}

class WindowsStartTest : public test::FormTest {
 protected:
  // A copy of the sample game in the folder name below the temporary folder,
  // the stand-in as its server. With a trailing backslash.
  std::string GameAt(const std::string& name) {
    const std::string game = copy.temp.File(name) + "\\";
    qen::test::CopyTree(qen::test::SampleGameDir(), game);
    EXPECT_TRUE(CopyFileW(Wide(QEN_STANDIN_SERVER).c_str(), Wide(game + "System\\ucc.exe").c_str(), FALSE))
        << GetLastError();
    return game;
  }

  // Starts request as Tarnhold does and waits for the process to end.
  static void Run(const ProcessRequest& request) {
    std::string reason;
    void* process = nullptr;
    ASSERT_TRUE(StartWindowsProcess(request, &reason, &process)) << reason;
    // A guard against a loop that never ends, not a measure: the stand-in is
    // done at once.
    const DWORD waited = WaitForSingleObject(process, 180000);
    if (waited != WAIT_OBJECT_0) TerminateProcess(process, 1);
    CloseHandle(process);
    ASSERT_EQ(waited, WAIT_OBJECT_0) << "the started process did not end";
  }

  // What the stand-in records for one run of ucc in game with these names.
  static std::string RunRecord(int run, const std::string& game, const ServerNames& names, const char* mode) {
    const std::string system = game + "System";
    return "run " + std::to_string(run) + "\nfolder=" + system + "\\\ncwd=" + system + "\narg=" + system +
           "\\ucc\narg=server\narg=" + names.map + "?game=" + mode + "\narg=ini=" + names.profile +
           "\narg=log=" + names.log + "\n";
  }

  static std::string Read(const std::string& path) {
    std::string bytes;
    qen::ReadWholeFile(path, bytes);
    return bytes;
  }
};

TEST_F(WindowsStartTest, DirectStartGivesTheServerItsArgumentsAndTheSystemFolder) {
  StartOnGame();
  for (const std::string name : {"Qen", "M\xC3\xBAsica & (x) ^1", "a;b,c=d!e"}) {
    SCOPED_TRACE(name);
    const std::string game = GameAt(name);
    starter.requests.clear();
    form->Controls().SetPathText(game);
    ASSERT_TRUE(form->StartServer(Mode::Arena)) << (Messages().empty() ? "" : Messages().back());
    ASSERT_EQ(starter.requests.size(), 1u);
    Run(starter.requests[0]);
    EXPECT_EQ(Read(game + "System\\standin-record.txt"),
              RunRecord(1, game, {"arena1.qen", "Arena.ini", "Arena.log"}, "QEN.giMPArena"));
    EXPECT_EQ(Read(game + "System\\ucc.log"), "log of run 1\r\n");
  }
}

// A folder that Windows-1252 cannot hold (the path box refuses it, a folder
// dialog need not): the wide-character API all the way.
TEST_F(WindowsStartTest, DirectStartInAFolderOutsideTheCodePage) {
  const std::string game = GameAt("\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0 \xE6\xB8\xB8\xE6\x88\x8F");  // "Игра 游戏"
  const ServerNames names{"battle2Keep.qen", "Citadel.ini", "Citadel.log"};
  Run(DirectStartRequest(LaunchHost::Windows, "cmd.exe", qen::ResolveNoCase(game, {"system"}),
                         ServerSideFolder(game, LaunchHost::Windows), "ucc.exe", Mode::Citadel, names));
  EXPECT_EQ(Read(game + "System\\standin-record.txt"), RunRecord(1, game, names, "QEN.giMPBattle"));
}

TEST_F(WindowsStartTest, LoopRunsTheBatchFileThroughTheCommandInterpreterAndKeepsTheLogs) {
  StartOnGame();
  const std::string game = GameAt("R&D ^1 (x)");
  ASSERT_TRUE(qen::WriteFileAtomic(game + "System\\standin-stop-after", "2"));
  form->Controls().SetPathText(game);
  form->Controls().SetLoopChecked(Mode::Arena, true);
  starter.requests.clear();
  ASSERT_TRUE(form->StartServer(Mode::Arena)) << (Messages().empty() ? "" : Messages().back());
  ASSERT_EQ(starter.requests.size(), 1u);
  EXPECT_EQ(starter.requests[0].nativeArguments, "/s /c \"\"" + game + "System\\ArenaLoop.bat\"\"");
  Run(starter.requests[0]);
  // The server ran, ended, its log was kept as copy 000, it ran again (and
  // ended the loop).
  const ServerNames names{"arena1.qen", "Arena.ini", "Arena.log"};
  EXPECT_EQ(Read(game + "System\\standin-record.txt"),
            RunRecord(1, game, names, "QEN.giMPArena") + RunRecord(2, game, names, "QEN.giMPArena"));
  EXPECT_EQ(Read(game + "System\\ArenaServer000.log"), "log of run 1\r\n");
  EXPECT_FALSE(qen::FileExists(game + "System\\ArenaServer001.log"));
}

// The command interpreter cannot work in a network folder: the loop is
// refused there, with the reason and the way out, before anything is
// written. Started directly, the server is started there.
TEST_F(WindowsStartTest, LoopInANetworkFolderIsRefusedWithTheReason) {
  StartOnGame();
  const std::string game = GameAt("Qen");
  ASSERT_EQ(game.substr(0, 3), "C:\\");
  const std::string unc = "\\\\localhost\\C$\\" + game.substr(3);  // the build's Wine prefix shares C:
  form->Controls().SetPathText(unc);
  form->Controls().SetLoopChecked(Mode::Arena, true);
  starter.requests.clear();
  EXPECT_FALSE(form->StartServer(Mode::Arena));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("The Quendral folder \"" + unc + "\" is a network path. The restart loop cannot run "
                               "there: the command interpreter cannot work in a network folder"),
            std::string::npos)
      << Messages()[0];
  EXPECT_NE(Messages()[0].find("Map the share to a drive letter"), std::string::npos) << Messages()[0];
  EXPECT_TRUE(starter.requests.empty());
  EXPECT_FALSE(qen::FileExists(game + "System\\ArenaLoop.bat"));
  EXPECT_FALSE(qen::FileExists(game + "System\\Arena.ini"));

  form->Controls().SetLoopChecked(Mode::Arena, false);
  ASSERT_TRUE(form->StartServer(Mode::Arena)) << Messages().back();
  ASSERT_EQ(starter.requests.size(), 1u);
  // (Run here it would not tell much: Wine, unlike Windows, gives a process
  // no network folder to work in.)
  EXPECT_EQ(starter.requests[0].program, unc + "System\\ucc");
  EXPECT_EQ(starter.requests[0].workingFolder, unc + "System");
}

// The batch file is written in the system's OEM code page, which a new
// console reads it in: the loop works in a folder with letters outside ASCII.
TEST_F(WindowsStartTest, LoopRunsInAFolderWithLettersOutsideAscii) {
  std::string bytes;
  if (!EncodeInCodePage("\xC3\xBA\xC3\xA9", ConsoleCodePage(), &bytes)) {
    GTEST_SKIP() << "the OEM code page " << ConsoleCodePage() << " has no \xC3\xBA or \xC3\xA9";
  }
  StartOnGame();
  const std::string game = GameAt("M\xC3\xBAsica\\Jos\xC3\xA9");  // Música\José
  ASSERT_TRUE(qen::WriteFileAtomic(game + "System\\standin-stop-after", "2"));
  form->Controls().SetPathText(game);
  form->Controls().SetLoopChecked(Mode::Arena, true);
  starter.requests.clear();
  ASSERT_TRUE(form->StartServer(Mode::Arena)) << (Messages().empty() ? "" : Messages().back());
  ASSERT_EQ(starter.requests.size(), 1u);
  Run(starter.requests[0]);
  const ServerNames names{"arena1.qen", "Arena.ini", "Arena.log"};
  EXPECT_EQ(Read(game + "System\\standin-record.txt"),
            RunRecord(1, game, names, "QEN.giMPArena") + RunRecord(2, game, names, "QEN.giMPArena"));
  EXPECT_EQ(Read(game + "System\\ArenaServer000.log"), "log of run 1\r\n");
}

// A letter the OEM code page has not (no single-byte code page has a game
// controller) is refused for the loop, with the code page named.
TEST_F(WindowsStartTest, LoopInAFolderTheCodePageCannotHoldIsRefused) {
  if (ConsoleCodePage() == kUtf8CodePage) GTEST_SKIP() << "the OEM code page is UTF-8";
  StartOnGame();
  const std::string game = GameAt("Qen \xF0\x9F\x8E\xAE");  // a game controller
  prompter.folders.push_back(game);
  form->Browse();  // the folder dialog: the path box takes only Windows-1252
  ASSERT_EQ(S().GameFolder, game);
  prompter.shown.clear();
  form->Controls().SetLoopChecked(Mode::Arena, true);
  starter.requests.clear();
  EXPECT_FALSE(form->StartServer(Mode::Arena));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("The Quendral folder \"" + game + "\" holds letters that the command interpreter "
                               "cannot read in the restart loop's batch file: it reads the file in code page " +
                               std::to_string(ConsoleCodePage()) + " (the system's OEM code page)"),
            std::string::npos)
      << Messages()[0];
  EXPECT_TRUE(starter.requests.empty());
  EXPECT_FALSE(qen::FileExists(game + "System\\ArenaLoop.bat"));
}

// A server that the system starts but that ends at once with a failure (here
// the stand-in with the status of a missing part) is told, as the window
// asks while its closing notice shows.
TEST_F(WindowsStartTest, AServerThatEndsAtOnceWithAFailureIsTold) {
  const std::string game = GameAt("Qen");
  ASSERT_TRUE(qen::WriteFileAtomic(game + "System\\standin-exit", "0xC0000135"));
  copy.temp.Write("app/Tarnhold.ini", "\"" + game + "\"\r\n");
  SystemProcessStarter system;
  MainForm real(prompter, system, copy.app);
  real.Startup();
  ASSERT_TRUE(real.StartServer(Mode::Arena)) << (Messages().empty() ? "" : Messages().back());
  // A guard against a start that never ends, not a measure.
  for (int i = 0; i < 3600 && !real.StartHasFailed(); ++i) Sleep(50);
  ASSERT_TRUE(real.StartHasFailed());
  real.TellStartFailure();
  EXPECT_EQ(Messages(), std::vector<std::string>{"The Arena server did not start. The server tool \"" + game +
                                                 "System\\ucc.exe\" ended at once with exit code 0xC0000135: "
                                                 "Windows could not start the program."});
}

// The system's look at the server tool's processes: a server that stays up is
// seen running; a loop whose server ends each time moments after its start
// is ended and told.
TEST_F(WindowsStartTest, TheServerToolIsSeenRunningOrTheLoopThatCannotKeepItIsEnded) {
  const std::string game = GameAt("R&D (x)");
  copy.temp.Write("app/Tarnhold.ini", "\"" + game + "\"\r\n");
  SystemProcessStarter system;
  MainForm real(prompter, system, copy.app);
  real.Startup();
  auto await = [&real](StartState state) {
    StartState now = StartState::Waiting;
    // A guard against a start that never comes, not a measure.
    for (int i = 0; i < 2400 && (now = real.LookAtStart()) != state && now != StartState::Failed; ++i) Sleep(50);
    return now;
  };
  ASSERT_TRUE(qen::WriteFileAtomic(game + "System\\standin-hold", ""));
  ASSERT_TRUE(real.StartServer(Mode::Arena)) << (Messages().empty() ? "" : Messages().back());
  EXPECT_EQ(await(StartState::Running), StartState::Running);
  DeleteFileW(Wide(game + "System\\standin-hold").c_str());

  ASSERT_TRUE(qen::WriteFileAtomic(game + "System\\standin-linger", "400"));
  ASSERT_TRUE(qen::WriteFileAtomic(game + "System\\standin-exit", "1"));
  real.Controls().SetLoopChecked(Mode::Arena, true);
  ASSERT_TRUE(real.StartServer(Mode::Arena)) << (Messages().empty() ? "" : Messages().back());
  EXPECT_EQ(await(StartState::Running), StartState::Failed);
  real.TellStartFailure();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "The Arena server did not start. The restart loop \"" + game +
                               "System\\ArenaLoop.bat\" started the server tool \"" + game +
                               "System\\ucc.exe\" 3 times, and each time it ended within moments: the server "
                               "cannot run. The loop was ended, so that it does not restart the server for ever.");
  const std::string record = Read(game + "System\\standin-record.txt");
  Sleep(3000);
  EXPECT_EQ(Read(game + "System\\standin-record.txt"), record) << "the loop still restarts the server";
}

TEST_F(WindowsStartTest, AProgramThatCannotBeStartedGivesTheSystemsReason) {
  qen::test::TempDir temp;
  std::string reason;
  EXPECT_FALSE(StartWindowsProcess(ProcessRequest{temp.File("none\\ucc"), {"server"}, temp.path(), ""}, &reason));
  EXPECT_FALSE(reason.empty());
  reason.clear();
  EXPECT_FALSE(StartWindowsProcess(ProcessRequest{temp.File("a\"b"), {}, "", ""}, &reason));
  EXPECT_FALSE(reason.empty());
  // A file that is no program: the reason names it, with no "%1" for its name.
  temp.MakeDir("bad");
  temp.Write("bad\\ucc.exe", "this is no program");
  reason.clear();
  EXPECT_FALSE(StartWindowsProcess(ProcessRequest{temp.File("bad\\ucc"), {"server"}, temp.path(), ""}, &reason));
  EXPECT_EQ(reason.find('%'), std::string::npos) << reason;
  EXPECT_NE(reason.find(temp.File("bad\\ucc.exe")), std::string::npos) << reason;
}

}  // namespace
}  // namespace tarnhold
#endif
