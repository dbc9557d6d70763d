// What the user is told of a start whose process ended within moments, by
// how it ended, under Wine and on Windows.
#include <gtest/gtest.h>

#include "ServerStart.h"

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

}  // namespace
}  // namespace tarnhold
