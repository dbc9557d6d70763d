/*
 * Pins, byte for byte, the text and the process requests that start a game server, either directly
 * or through a restart-loop batch file. The command line is built first and embedded in the batch
 * text, so most batch tests make both with the same folder. One test does more than compare text:
 * RunLoop interprets the batch file against a pretend set of files, showing which log copies
 * restarts leave behind. The remaining tests cover what feeds a start: file name checks, the
 * folder as the server sees it, network paths and the search for a program on the PATH. Some cases
 * compile on one platform only.
 */
#include "ServerLaunch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "QuotedRecords.h"
#include "TarnholdTestSupport.h"
#include "TempDir.h"

namespace tarnhold {
namespace {

const ServerNames kDefaultArena{"arena1.qen", "Arena.ini", "Arena.log"};

TEST(ServerCommandLine, IsFormedAsTheGameExpects) {
  EXPECT_EQ(ServerCommandLine(Mode::Arena, "D:\\Game\\", kDefaultArena),
            "D:\\Game\\System\\ucc server arena1.qen?game=QEN.giMPArena ini=Arena.ini log=Arena.log");
  EXPECT_EQ(ServerCommandLine(Mode::Citadel, "D:\\Game\\", {"battle2Keep.qen", "Citadel.ini", "Citadel.log"}),
            "D:\\Game\\System\\ucc server battle2Keep.qen?game=QEN.giMPBattle ini=Citadel.ini log=Citadel.log");
}

TEST(ServerCommandLine, QuotesTheToolOnlyWhenItsPathNeedsIt) {
  EXPECT_EQ(ServerCommandLine(Mode::Arena, "C:\\Program Files\\Qen\\", kDefaultArena),
            "\"C:\\Program Files\\Qen\\System\\ucc\" server arena1.qen?game=QEN.giMPArena ini=Arena.ini log=Arena.log");
  // An ampersand forces the quotes just as a blank does. The 19 characters compared are the 17 of
  // the path and its two quotes.
  EXPECT_EQ(ServerCommandLine(Mode::Arena, "D:\\R&D\\", kDefaultArena).substr(0, 19), "\"D:\\R&D\\System\\ucc\"");
  // Dots, hyphens, underscores and digits need no quotes. The 23 characters reach only to the "u"
  // of ucc, enough to show that the line does not open with a quote.
  EXPECT_EQ(ServerCommandLine(Mode::Arena, "D:\\Games-1.2_x\\", kDefaultArena).substr(0, 23),
            "D:\\Games-1.2_x\\System\\u");
}

TEST(LoopBatchFile, HasTheSixtySixLinesByteForByte) {
  const std::string command = ServerCommandLine(Mode::Arena, "D:\\Game\\", kDefaultArena);
  const std::string text = LoopBatchFileText(Mode::Arena, "D:\\Game\\", command);
  EXPECT_EQ(text, test::ExpectedLoopBatch("Arena", "cd D:\\Game\\System", command));

  const std::vector<std::string> lines = qen::SplitLines(text);
  ASSERT_EQ(lines.size(), 66u);
  // The steps run downwards, from 049 here to 000 on line index 64. Going upwards, 000 would
  // become 001, the next line would match that and make it 002, and one pass would run through to
  // 050.
  EXPECT_EQ(lines[15], "if %LOGNUM%==049 set LOGNUM=050");
  EXPECT_EQ(lines[64], "if %LOGNUM%==000 set LOGNUM=001");
  EXPECT_EQ(lines[65], "goto COPYLOG");
  EXPECT_EQ(lines[9], "echo   Copying ucc.log to ArenaServer%LOGNUM%.log...");
  // Every line ends CR LF, with no other line breaks.
  std::size_t crlf = 0;
  // Each search resumes two characters after the last pair, so no pair is counted twice.
  for (std::size_t i = 0; (i = text.find("\r\n", i)) != std::string::npos; i += 2) ++crlf;
  EXPECT_EQ(crlf, 66u);
  EXPECT_EQ(text.find('\n', 0) - 1, text.find('\r', 0));
  // As many line feeds as CR LF pairs means that no line feed stands without its carriage return.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 66);
}

TEST(LoopBatchFile, CitadelDiffersOnlyInItsNames) {
  const std::string command =
      ServerCommandLine(Mode::Citadel, "D:\\Game\\", {"battle2Keep.qen", "Citadel.ini", "Citadel.log"});
  EXPECT_EQ(LoopBatchFileText(Mode::Citadel, "D:\\Game\\", command),
            test::ExpectedLoopBatch("Citadel", "cd D:\\Game\\System", command));
  const std::vector<std::string> lines = qen::SplitLines(LoopBatchFileText(Mode::Citadel, "D:\\Game\\", command));
  EXPECT_EQ(lines[3], "echo Starting Citadel Server...");
  EXPECT_EQ(lines[11], "echo Re-starting Citadel server...");
}

TEST(LoopBatchFile, QuotesAFolderWithBlanks) {
  const std::string folder = "Z:\\home\\a b\\Qen\\";
  const std::string command = ServerCommandLine(Mode::Arena, folder, kDefaultArena);
  const std::vector<std::string> lines = qen::SplitLines(LoopBatchFileText(Mode::Arena, folder, command));
  EXPECT_EQ(lines[2], "cd \"Z:\\home\\a b\\Qen\\System\"");
  EXPECT_EQ(lines[5], "\"Z:\\home\\a b\\Qen\\System\\ucc\" server arena1.qen?game=QEN.giMPArena ini=Arena.ini log=Arena.log");
}

// Runs the batch file's loop the way the command interpreter would, for the
// few statements it uses, with `exits` ends of the server, over a folder
// holding `files`. Gives the copies made, in order.
std::vector<std::string> RunLoop(const std::string& text, std::set<std::string>& files, int exits) {
  const std::vector<std::string> lines = qen::SplitLines(text);
  // Labels are gathered before anything runs, so a goto can reach one further down as well as one
  // already passed.
  std::map<std::string, std::size_t> labels;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].empty() && lines[i][0] == ':') labels[lines[i].substr(1)] = i;
  }
  std::map<std::string, std::string> vars;
  // Expansion is done on a line only when it is about to run, so a LOGNUM changed by one line is
  // seen by the next. An unset name gives empty text. Percent signs must come in pairs.
  auto expand = [&vars](std::string s) {
    for (std::size_t a; (a = s.find('%')) != std::string::npos;) {
      const std::size_t b = s.find('%', a + 1);
      s.replace(a, b - a + 1, vars[s.substr(a + 1, b - a - 1)]);
    }
    return s;
  };
  // Takes "goto NAME" and "goto :NAME" alike. An unknown label makes at() throw, which fails the
  // test instead of letting the loop run on from a wrong place.
  auto jump = [&labels](std::string label) {
    if (label[0] == ':') label.erase(0, 1);
    return labels.at(label);
  };
  std::vector<std::string> copies;
  int runs = 0;
  for (std::size_t pc = 0; pc < lines.size();) {
    const std::string line = expand(lines[pc]);
    // Stepping on before the statement runs lets a jump simply overwrite pc; stepping afterwards
    // would skip the line jumped to.
    ++pc;
    auto starts = [&line](const std::string& p) { return line.rfind(p, 0) == 0; };
    if (starts("set ")) {
      // For "set LOGNUM=050" the equals sign is at 10, so the name is the 6 characters from 4 and
      // the value is what follows.
      const std::size_t eq = line.find('=');
      vars[line.substr(4, eq - 4)] = line.substr(eq + 1);
    } else if (starts("goto ")) {
      pc = jump(line.substr(5));
    } else if (starts("if exist ")) {
      // This form has to be tried before the plain "if " below, whose prefix it shares but whose
      // "==" it lacks. The file name starts at 9 and ends at the next blank, so it cannot hold one
      // itself.
      const std::size_t sp = line.find(' ', 9);
      if (files.count(line.substr(9, sp - 9))) pc = jump(line.substr(line.find("goto ") + 5));
    } else if (starts("if ")) {
      const std::size_t eq = line.find("==");
      const std::size_t sp = line.find(' ', eq);
      // For "if 049==049 set LOGNUM=050", eq is 6 and sp is 11: characters 3 to 5 are compared
      // with 8 to 10, and the rest is the statement to run.
      if (line.substr(3, eq - 3) == line.substr(eq + 2, sp - eq - 2)) {
        const std::string rest = line.substr(sp + 1);
        if (rest.rfind("goto ", 0) == 0) {
          pc = jump(rest.substr(5));
        } else {
          const std::size_t e2 = rest.find('=');
          vars[rest.substr(4, e2 - 4)] = rest.substr(e2 + 1);
        }
      }
    } else if (starts("copy ucc.log ")) {
      // The target starts at 13, after "copy ucc.log ". If no blank follows it, the count becomes
      // huge and substr takes the rest of the line.
      const std::string target = line.substr(13, line.find(' ', 13) - 13);
      files.insert(target);
      // The set does not change when a file is overwritten, so the list is what shows repeated
      // copies to one name.
      copies.push_back(target);
    } else if (line.find("ucc server ") != std::string::npos) {
      // The server line is reached exits + 1 times, and the last arrival ends what would otherwise
      // loop for ever. It is recognised by "ucc server ", which a quoted tool path would break up,
      // so the folder used must need no quotes.
      if (runs++ == exits) break;  // the server is still running
      files.insert("ucc.log");
    }
  }
  return copies;
}

TEST(LoopBatchFile, KeepsNumberedCopiesOfTheServerLog) {
  const std::string folder = "D:\\Game\\";
  const std::string text = LoopBatchFileText(Mode::Arena, folder, ServerCommandLine(Mode::Arena, folder, kDefaultArena));

  std::set<std::string> files;
  EXPECT_EQ(RunLoop(text, files, 2), (std::vector<std::string>{"ArenaServer000.log", "ArenaServer001.log"}));

  // Gaps are filled from the current number upwards.
  std::set<std::string> some = {"ArenaServer000.log", "ArenaServer001.log", "ArenaServer003.log"};
  // 000 and 001 are taken, so the first copy goes to 002; the second finds 002 and 003 taken and
  // goes to 004.
  EXPECT_EQ(RunLoop(text, some, 2), (std::vector<std::string>{"ArenaServer002.log", "ArenaServer004.log"}));

  // With 000 to 050 all there, every restart overwrites 050.
  std::set<std::string> full;
  for (int i = 0; i <= 50; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "ArenaServer%03d.log", i);
    full.insert(name);
  }
  EXPECT_EQ(RunLoop(text, full, 3),
            (std::vector<std::string>{"ArenaServer050.log", "ArenaServer050.log", "ArenaServer050.log"}));
}

TEST(PlainFileNames, RefuseWhatWouldChangeAPathOrACommand) {
  // An empty answer means the name is accepted. CONSOLE, COM0 and nullish only resemble the
  // reserved device names, so they must pass.
  for (const char* ok : {"Arena.ini", "Duel.log", "my-server_2.ini", "Caf\xC3\xA9.ini", "CONSOLE.ini", "COM0.log",
                         "nullish.ini"}) {
    EXPECT_EQ(CheckPlainFileName(ok), "") << ok;
  }
  // Device names are refused in any case and with any of these extensions. The literal after \x01
  // is split because the "b" would otherwise be read as another hex digit.
  for (const char* bad : {"", "a b.ini", "..\\x.ini", "../x.ini", "a/b.ini", "a\\b.ini", "C:x.ini", "a&b.ini",
                          "a|b.ini", "a<b.ini", "a>b.ini", "a^b.ini", "a%b.ini", "a\"b.ini", "a?b.ini", "a*b.ini",
                          "a\tb.ini", "a\x01" "b.ini", "..ini", "NUL.log", "con.ini", "Com1.log", "lpt9.ini"}) {
    EXPECT_NE(CheckPlainFileName(bad), "") << bad;
  }
}

TEST(ServerSideFolder, IsTheZDriveUnderWineAndUnchangedOnWindows) {
  EXPECT_EQ(ServerSideFolder("D:\\Game\\", LaunchHost::Windows), "D:\\Game\\");
  EXPECT_EQ(ServerSideFolder("D:\\Game", LaunchHost::Windows), "D:\\Game\\");
  EXPECT_EQ(ServerSideFolder("D:/Games/Qen/", LaunchHost::Windows), "D:\\Games\\Qen\\");
  EXPECT_EQ(ServerSideFolder("\\\\srv\\games\\Qen", LaunchHost::Windows), "\\\\srv\\games\\Qen\\");
  // The leading pair of slashes marks a network path and must survive, while the doubled slash at
  // the end shrinks to one.
  EXPECT_EQ(ServerSideFolder("//srv/games/Qen//", LaunchHost::Windows), "\\\\srv\\games\\Qen\\");
#ifndef _WIN32  // Wine runs the server on Linux only
  EXPECT_EQ(ServerSideFolder("/home/ann/Qen/", LaunchHost::Wine), "Z:\\home\\ann\\Qen\\");
  EXPECT_EQ(ServerSideFolder("/home/ann/Qen", LaunchHost::Wine), "Z:\\home\\ann\\Qen\\");
  EXPECT_EQ(ServerSideFolder("/home/ann/My Qen/", LaunchHost::Wine), "Z:\\home\\ann\\My Qen\\");
  EXPECT_EQ(ServerSideFolder("/", LaunchHost::Wine), "Z:\\");
  // The middle depends on the working folder of the test run, so only the drive and the last 9
  // characters are checked.
  const std::string relative = ServerSideFolder("rel/Qen", LaunchHost::Wine);
  EXPECT_EQ(relative.substr(0, 3), "Z:\\");
  EXPECT_EQ(relative.substr(relative.size() - 9), "\\rel\\Qen\\");
  // A typed path through a symbolic link and "..": the folder the files are
  // written in, not the path with ".." taken away as text.
  qen::test::TempDir temp;
  temp.MakeDir("games/deep/sub");
  temp.MakeDir("games/deep/gX/System");
  // lnk leads to games/deep/sub, so lnk/.. is games/deep and the answer is games/deep/gX. Dropping
  // "lnk/.." as text would give a gX directly in the temporary folder, which does not exist.
  std::filesystem::create_directory_symlink(temp.File("games/deep/sub"), temp.File("lnk"));
  // Made canonical because the temporary folder may itself be reached through a link.
  std::string real = std::filesystem::canonical(temp.File("games/deep/gX")).string();
  for (char& c : real) c = c == '/' ? '\\' : c;
  EXPECT_EQ(ServerSideFolder(temp.File("lnk/../gX/"), LaunchHost::Wine), "Z:" + real + "\\");
#endif
}

// The command interpreter cannot work in a network folder, whichever way
// it is written; a drive, also in its long form, is none.
TEST(UncPath, IsKnownInEachForm) {
  for (const char* unc : {"\\\\server\\share\\Qen\\", "//server/share/Qen/", "\\\\localhost\\C$\\Games\\",
                          "\\\\?\\UNC\\server\\share\\Qen\\", "\\\\?\\unc\\server\\share\\"}) {
    EXPECT_TRUE(IsUncPath(unc)) << unc;
  }
  // UNCLE shows that "UNC" must be a whole path component, and the last two entries are too short
  // to hold a leading pair of separators.
  for (const char* local : {"C:\\Games\\Qen\\", "\\Games\\Qen\\", "/home/ann/Qen/", "\\\\?\\C:\\Games\\",
                            "\\\\.\\C:\\Games\\", "\\\\?\\UNCLE\\", "", "\\"}) {
    EXPECT_FALSE(IsUncPath(local)) << local;
  }
}

// The folder goes in twice: as this host writes it, for the working folder, and as the server sees
// it, for the arguments.
TEST(StartRequests, PassTheCommandAsAListInTheSystemFolder) {
  // Wine is given the server tool's file as the System folder holds it.
  EXPECT_EQ(DirectStartRequest(LaunchHost::Wine, "/usr/bin/wine", "/g/System", "Z:\\g\\", "ucc.exe", Mode::Arena,
                               kDefaultArena),
            (ProcessRequest{"/usr/bin/wine",
                            {"Z:\\g\\System\\ucc.exe", "server", "arena1.qen?game=QEN.giMPArena", "ini=Arena.ini",
                             "log=Arena.log"},
                            "/g/System",
                            ""}));
  EXPECT_EQ(DirectStartRequest(LaunchHost::Wine, "/usr/bin/wine", "/g/System", "Z:\\g\\", "UCC.EXE", Mode::Arena,
                               kDefaultArena)
                .arguments[0],
            "Z:\\g\\System\\UCC.EXE");
  // On Windows the tool itself is the program, so neither the cmd.exe path nor the ".exe" file
  // name shows up in the request. The blank in the folder stays unquoted here, since quoting
  // belongs to the later step that joins the command line.
  EXPECT_EQ(DirectStartRequest(LaunchHost::Windows, "C:\\Windows\\system32\\cmd.exe", "D:\\My Game\\System",
                               "D:\\My Game\\", "ucc.exe", Mode::Citadel,
                               {"battle2Keep.qen", "Citadel.ini", "Citadel.log"}),
            (ProcessRequest{"D:\\My Game\\System\\ucc",
                            {"server", "battle2Keep.qen?game=QEN.giMPBattle", "ini=Citadel.ini", "log=Citadel.log"},
                            "D:\\My Game\\System",
                            ""}));
  EXPECT_EQ(BatchStartRequest(LaunchHost::Wine, "/usr/bin/wine", "/g/System", "Z:\\g\\", Mode::Citadel),
            (ProcessRequest{"/usr/bin/wine", {".\\CitadelLoop.bat"}, "/g/System", ""}));
  const ProcessRequest windowsBatch =
      BatchStartRequest(LaunchHost::Windows, "cmd.exe", "D:\\R&D\\System", "D:\\R&D\\", Mode::Arena);
  // With /s, cmd strips the outermost quotes and keeps the inner pair, which stops the & in the
  // folder from splitting the command.
  EXPECT_EQ(windowsBatch.nativeArguments, "/s /c \"\"D:\\R&D\\System\\ArenaLoop.bat\"\"");
}

// The PATH as each platform lists it: separated by ':' with execute
// permissions on Linux, by ';' with programs known by their extension on
// Windows.
#ifndef _WIN32
TEST(FindOnPath, FindsOnlyExecutableFiles) {
  qen::test::TempDir temp;
  test::WriteScript(temp.File("b/wine"), "#!/bin/sh\n");
  temp.Write("a/wine", "not executable");
  temp.MakeDir("c/wine");
  {
    // The search must pass over a folder named wine, a file without execute permission and an
    // empty entry before it reaches the script in b.
    test::ScopedPath path(temp.File("c") + ":" + temp.File("a") + "::" + temp.File("b"));
    EXPECT_EQ(FindOnPath("wine"), temp.File("b/wine"));
  }
  {
    test::ScopedPath path(temp.File("a") + ":" + temp.File("c"));
    EXPECT_FALSE(FindOnPath("wine").has_value());
  }
}
#else
TEST(FindOnPath, FindsOnlyProgramsOnTheWindowsList) {
  qen::test::TempDir temp;
  temp.Write("a/tool.exe", "MZ");
  temp.Write("a/tool.txt", "text");
  temp.MakeDir("c/tool.exe");
  // The first entry holds a folder named tool.exe, which must not match, and b was never created,
  // so a missing folder on the list does no harm.
  test::ScopedPath path(temp.File("c") + ";" + temp.File("a") + ";;" + temp.File("b"));
  EXPECT_EQ(FindOnPath("tool.exe"), temp.File("a\\tool.exe"));
  EXPECT_FALSE(FindOnPath("tool.txt").has_value());
  // The extension has to be given: a bare name is not completed to tool.exe.
  EXPECT_FALSE(FindOnPath("tool").has_value());
}
#endif

}  // namespace
}  // namespace tarnhold
