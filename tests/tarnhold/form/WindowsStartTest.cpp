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
#include "FormFixture.h"
#include "GamePaths.h"
#include "ServerLaunch.h"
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
                         ServerSideFolder(game, LaunchHost::Windows), Mode::Citadel, names));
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

TEST_F(WindowsStartTest, AProgramThatCannotBeStartedGivesTheSystemsReason) {
  qen::test::TempDir temp;
  std::string reason;
  EXPECT_FALSE(StartWindowsProcess(ProcessRequest{temp.File("none\\ucc"), {"server"}, temp.path(), ""}, &reason));
  EXPECT_FALSE(reason.empty());
  reason.clear();
  EXPECT_FALSE(StartWindowsProcess(ProcessRequest{temp.File("a\"b"), {}, "", ""}, &reason));
  EXPECT_FALSE(reason.empty());
}

}  // namespace
}  // namespace tarnhold
#endif
