// The Windows command line that starts the server and the loop batch file.
#include "WindowsCommandLine.h"

#include <gtest/gtest.h>

#include <random>

#include "ServerLaunch.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>

#include <filesystem>
#endif

namespace tarnhold {
namespace {

using Names = std::vector<std::string>;

TEST(WindowsCommandLine, QuotesEachArgumentByTheRuntimesRules) {
  const struct {
    std::string argument;
    std::string item;
  } cases[] = {
      {"server", "server"},
      {"arena1.qen?game=QEN.giMPArena", "arena1.qen?game=QEN.giMPArena"},
      {"ini=Arena.ini", "ini=Arena.ini"},
      {"M\xC3\xBAsica", "M\xC3\xBAsica"},
      {"D:\\R&D\\(x)^", "D:\\R&D\\(x)^"},      // the command interpreter's characters mean nothing here
      {"C:\\dir\\", "C:\\dir\\"},              // backslashes alone are kept
      {"", "\"\""},                            // an empty argument is still one
      {"a b", "\"a b\""},
      {"a\tb", "\"a\tb\""},
      {"a\nb", "\"a\nb\""},
      {"a\"b", "\"a\\\"b\""},
      {"C:\\my dir\\", "\"C:\\my dir\\\\\""},  // doubled before the closing quote
      {"a\\\"b", "\"a\\\\\\\"b\""},            // n backslashes before a quote: 2n + 1
      {"a\\\\b c", "\"a\\\\b c\""},            // not before a quote: as they are
      {"\\\\srv\\share\\x y", "\"\\\\srv\\share\\x y\""},
  };
  for (const auto& c : cases) EXPECT_EQ(QuoteWindowsArgument(c.argument), c.item) << c.argument;
}

TEST(WindowsCommandLine, StartsTheServerAndTheBatchFile) {
  const ServerNames names{"battle2Keep.qen", "Citadel.ini", "Citadel.log"};
  EXPECT_EQ(WindowsCommandLine(DirectStartRequest(LaunchHost::Windows, "C:\\Windows\\system32\\cmd.exe",
                                                  "D:\\My Game\\System", "D:\\My Game\\", "ucc.exe", Mode::Citadel,
                                                  names)),
            "\"D:\\My Game\\System\\ucc\" server battle2Keep.qen?game=QEN.giMPBattle ini=Citadel.ini log=Citadel.log");
  EXPECT_EQ(WindowsCommandLine(BatchStartRequest(LaunchHost::Windows, "C:\\Windows\\system32\\cmd.exe",
                                                 "D:\\R&D (1)\\System", "D:\\R&D (1)\\", Mode::Arena)),
            "\"C:\\Windows\\system32\\cmd.exe\" /s /c \"\"D:\\R&D (1)\\System\\ArenaLoop.bat\"\"");
  EXPECT_EQ(WindowsCommandLine(ProcessRequest{"C:\\a\"b.exe", {"x"}, "", ""}), "") << "no Windows name holds a quote";
  EXPECT_EQ(WindowsCommandLine(ProcessRequest{"C:\\t\\p.exe", {"", "a b", "c"}, "", ""}),
            "\"C:\\t\\p.exe\" \"\" \"a b\" c");
}

#ifdef _WIN32
std::wstring Wide(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}

// The system's own splitter gives every argument back, whatever it holds.
TEST(WindowsCommandLine, CommandLineToArgvWGivesEachArgumentBack) {
  Names arguments = {"server", "", " ", "\"", "\\", "\\\\", "a\\", "a\\\\", "\\\"", "a \\\"b\\\\\" c\\",
                     "x\"\"y", "\t", "M\xC3\xBAsica \xD0\x98\xD0\xB3\xD1\x80\xD0\xB0", "\"\"", "a\\\\\\\"b"};
  // And strings drawn from the characters that matter, with a fixed seed.
  const std::string alphabet[] = {"a", " ", "\t", "\"", "\\", "\xC3\xA9", "&"};
  std::mt19937 rng(13);
  for (int i = 0; i < 300; ++i) {
    std::string s;
    const int length = static_cast<int>(rng() % 9);
    for (int k = 0; k < length; ++k) s += alphabet[rng() % std::size(alphabet)];
    arguments.push_back(s);
  }
  const std::string line = WindowsCommandLine(ProcessRequest{"C:\\my tools\\p.exe", arguments, "", ""});
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(Wide(line).c_str(), &count);
  ASSERT_NE(argv, nullptr);
  ASSERT_EQ(count, static_cast<int>(arguments.size()) + 1);
  EXPECT_EQ(std::wstring(argv[0]), L"C:\\my tools\\p.exe");
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    EXPECT_EQ(std::wstring(argv[i + 1]), Wide(arguments[i])) << "argument " << i << ": [" << arguments[i] << "]";
  }
  LocalFree(argv);
}
#endif

}  // namespace
}  // namespace tarnhold
