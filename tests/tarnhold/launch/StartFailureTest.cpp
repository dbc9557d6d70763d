// What the user is told of a start whose process ended within moments, by
// how it ended, under Wine and on Windows.
#include <gtest/gtest.h>

#include "AtomicFile.h"
#include "ServerStart.h"
#include "TempDir.h"

namespace tarnhold {
namespace {

TEST(FailedStartReason, NamesWhatWasStartedTheExitCodeAndItsMeaning) {
  const struct {
    LaunchHost host;
    bool loop;
    ProcessEnd end;
    std::string reason;  // empty: no failure
  } cases[] = {
      {LaunchHost::Wine, false, {0, 0}, ""},
      {LaunchHost::Wine, true, {0, 0}, ""},
      {LaunchHost::Windows, false, {0, 0}, ""},
      {LaunchHost::Wine, false, {53, 0},
       "Wine, asked to run the server tool \"/g/System/ucc.exe\", ended at once with exit code 53: Wine could not "
       "find or load the program (status c0000135)."},
      {LaunchHost::Wine, true, {49, 0},
       "Wine, asked to run the restart loop \"/g/System/ArenaLoop.bat\", ended at once with exit code 49: the "
       "command interpreter found no such batch file or command (its code 9009)."},
      {LaunchHost::Wine, false, {1, 0},
       "Wine, asked to run the server tool \"/g/System/ucc.exe\", ended at once with exit code 1."},
      {LaunchHost::Wine, false, {0, 9},
       "Wine, asked to run the server tool \"/g/System/ucc.exe\", was ended at once by signal 9."},
      {LaunchHost::Windows, false, {0xC0000135UL, 0},
       "The server tool \"/g/System/ucc.exe\" ended at once with exit code 0xC0000135: Windows could not start the "
       "program."},
      {LaunchHost::Windows, true, {9009, 0},
       "The restart loop \"/g/System/ArenaLoop.bat\" ended at once with exit code 9009: the command interpreter "
       "found no such batch file or command."},
      {LaunchHost::Windows, false, {3, 0}, "The server tool \"/g/System/ucc.exe\" ended at once with exit code 3."},
  };
  for (const auto& c : cases) {
    LaunchOutcome outcome;
    outcome.host = c.host;
    outcome.loop = c.loop;
    outcome.started = c.loop ? "/g/System/ArenaLoop.bat" : "/g/System/ucc.exe";
    EXPECT_EQ(FailedStartReason(outcome, c.end), c.reason) << c.end.exitCode;
  }
}

// Once the server tool was seen running, an exit code is the server's own,
// unless it is one of a program Wine could not load (such a program is seen
// for a moment too).
TEST(FailedStartReason, AServerSeenRunningEndedWithItsOwnCode) {
  LaunchOutcome outcome;
  outcome.host = LaunchHost::Wine;
  outcome.started = outcome.serverTool = "/g/System/ucc.exe";
  EXPECT_EQ(FailedStartReason(outcome, {1, 0}, true),
            "The server tool \"/g/System/ucc.exe\" ran under Wine and ended at once with exit code 1.");
  EXPECT_EQ(FailedStartReason(outcome, {53, 0}, true), FailedStartReason(outcome, {53, 0}, false));
  EXPECT_EQ(FailedStartReason(outcome, {49, 0}, true), FailedStartReason(outcome, {49, 0}, false));
  EXPECT_EQ(FailedStartReason(outcome, {0, 0}, true), "");
}

TEST(IsWindowsProgram, TheMzHeaderMustNameAPeSignature) {
  std::string program(0x80, '\0');
  program[0] = 'M';
  program[1] = 'Z';
  program[0x3C] = 0x40;
  program.replace(0x40, 4, std::string("PE\0\0", 4));
  std::string elsewhere = program;
  elsewhere[0x3C] = 0x7E;  // the signature would run past the end
  const struct {
    const char* what;
    std::string bytes;
    bool program;
  } cases[] = {
      {"a program", program, true},
      {"text", "this is no program, it only has the name", false},
      {"MZ only", "MZ", false},
      {"cut before the signature", program.substr(0, 0x42), false},
      {"offset past the end", elsewhere, false},
  };
  qen::test::TempDir temp;
  for (const auto& c : cases) {
    ASSERT_TRUE(qen::WriteFileAtomic(temp.File("ucc.exe"), c.bytes));
    EXPECT_EQ(IsWindowsProgram(temp.File("ucc.exe")), c.program) << c.what;
  }
  EXPECT_FALSE(IsWindowsProgram(temp.File("none.exe")));
}

}  // namespace
}  // namespace tarnhold
