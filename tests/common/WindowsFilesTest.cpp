// Files on Windows (under Wine here): the atomic writer's replace, names
// outside ASCII through the wide-character API, drive letters, UNC paths,
// both separators and the file system's own case-insensitive matching.
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <filesystem>

#include "AtomicFile.h"
#include "GamePaths.h"
#include "ProfileFile.h"
#include "TempDir.h"

namespace qen {
namespace {

using V = std::vector<std::string>;

std::wstring Wide(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}

std::string SystemText(DWORD code) {
  wchar_t* msg = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 code, 0, reinterpret_cast<wchar_t*>(&msg), 0, nullptr);
  std::wstring text = msg != nullptr ? msg : L"";
  if (msg != nullptr) LocalFree(msg);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.')) text.pop_back();
  const std::u8string s = std::filesystem::path(text).u8string();
  return std::string(s.begin(), s.end());
}

// The names in folder as the wide-character API lists them.
std::vector<std::wstring> WideListing(const std::string& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  const HANDLE h = FindFirstFileW((Wide(folder) + L"\\*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(h, &found));
  FindClose(h);
  std::sort(names.begin(), names.end());
  return names;
}

unsigned long long FileIndex(const std::string& path) {
  const HANDLE h = CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(h, INVALID_HANDLE_VALUE) << path;
  BY_HANDLE_FILE_INFORMATION info{};
  GetFileInformationByHandle(h, &info);
  CloseHandle(h);
  return (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
}

TEST(WindowsAtomicFile, ReplacesTheFileInOneStepKeepingItsAttributes) {
  test::TempDir dir;
  const std::string file = dir.File("User.ini");
  ASSERT_TRUE(WriteFileAtomic(file, "old"));
  const DWORD attributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
  ASSERT_TRUE(SetFileAttributesW(Wide(file).c_str(), attributes));
  const unsigned long long before = FileIndex(file);

  ASSERT_TRUE(WriteFileAtomic(file, "new content"));
  EXPECT_EQ(dir.Read("User.ini"), "new content");
  EXPECT_NE(FileIndex(file), before) << "a new file took the name: the old one was never half-written";
  EXPECT_EQ(WideListing(dir.path()), std::vector<std::wstring>{L"User.ini"}) << "no temporary file left";
  const DWORD now = GetFileAttributesW(Wide(file).c_str());
  EXPECT_EQ(now & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY), attributes);

  // A new file gets the usual attributes.
  ASSERT_TRUE(WriteFileAtomic(dir.File("new.ini"), "n"));
  EXPECT_EQ(GetFileAttributesW(Wide(dir.File("new.ini")).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

// Windows refuses to open a read-only file for writing, with
// ERROR_ACCESS_DENIED, and so its profile functions fail on one. The writer
// refuses it the same way (a rename would replace it quietly). The code is
// stated here, not asked of WritePrivateProfileString: Wine run as root lets
// that through.
TEST(WindowsAtomicFile, RefusesAReadOnlyFileAsWindowsDoes) {
  test::TempDir dir;
  const std::string file = dir.File("Arena.ini");
  const std::string old = "[Engine.GameInfo]\r\nMaxPlayers=8\r\n";
  ASSERT_TRUE(WriteFileAtomic(file, old));
  ASSERT_TRUE(SetFileAttributesW(Wide(file).c_str(), FILE_ATTRIBUTE_READONLY));

  FileError error;
  EXPECT_FALSE(WriteFileAtomic(file, "replaced", &error));
  EXPECT_EQ(error.path, file);
  EXPECT_EQ(error.reason, SystemText(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(WriteProfileString(file, "Engine.GameInfo", "MaxPlayers", "2"));
  EXPECT_EQ(dir.Read("Arena.ini"), old);
  EXPECT_EQ(WideListing(dir.path()), std::vector<std::wstring>{L"Arena.ini"});
  SetFileAttributesW(Wide(file).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Another program holds the file open without letting it be replaced (the
// game reading its profile): the rename fails, the old file stays whole.
TEST(WindowsAtomicFile, AFailedReplaceLeavesTheOldFileWhole) {
  test::TempDir dir;
  const std::string file = dir.File("User.ini");
  ASSERT_TRUE(WriteFileAtomic(file, "old content"));
  const HANDLE held = CreateFileW(Wide(file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  FileError error;
  const bool written = WriteFileAtomic(file, std::string(100000, 'n'), &error);
  CloseHandle(held);
  EXPECT_FALSE(written);
  EXPECT_EQ(error.path, file);
  EXPECT_FALSE(error.reason.empty());
  EXPECT_EQ(dir.Read("User.ini"), "old content");
  EXPECT_EQ(WideListing(dir.path()), std::vector<std::wstring>{L"User.ini"}) << "no temporary file left";
}

// With a name to keep it under, the file replaced stays there, with what
// another program wrote into it after the last look before the replacement
// (here, from inside that look). A write the system refused (the target held
// open) leaves the target whole; the next write takes the name away first.
TEST(WindowsAtomicFile, TheReplacedFileIsKeptWithWhatWasWrittenIntoItLast) {
  test::TempDir dir;
  const std::string file = dir.File("User.ini"), kept = dir.File("User.ini.replaced");
  ASSERT_TRUE(WriteFileAtomic(file, "old content"));
  AtomicWriteOptions options;
  options.keepReplacedAs = kept;
  options.beforeReplace = [&] {
    const HANDLE game = CreateFileW(Wide(file).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    CREATE_ALWAYS, 0, nullptr);
    DWORD n = 0;
    const bool wrote = game != INVALID_HANDLE_VALUE && WriteFile(game, "the game's", 10, &n, nullptr);
    if (game != INVALID_HANDLE_VALUE) CloseHandle(game);
    return wrote;
  };
  ASSERT_TRUE(WriteFileAtomic(file, "new content", nullptr, options));
  EXPECT_EQ(dir.Read("User.ini"), "new content");
  EXPECT_EQ(dir.Read("User.ini.replaced"), "the game's");
  ASSERT_TRUE(DeleteFileW(Wide(kept).c_str()));

  options.beforeReplace = nullptr;
  const HANDLE held = CreateFileW(Wide(file).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(WriteFileAtomic(file, "refused", nullptr, options));
  CloseHandle(held);
  EXPECT_EQ(dir.Read("User.ini"), "new content");
  ASSERT_TRUE(WriteFileAtomic(file, "after", nullptr, options));
  EXPECT_EQ(dir.Read("User.ini"), "after");
  EXPECT_EQ(dir.Read("User.ini.replaced"), "new content");
  ASSERT_TRUE(DeleteFileW(Wide(kept).c_str()));
  EXPECT_EQ(WideListing(dir.path()), std::vector<std::wstring>{L"User.ini"});
}

// Whether the file is held open, by a writer or a reader of any sharing, is
// told without refusing that program's next open of it meanwhile; nothing is
// left beside the file once it is closed.
TEST(WindowsAtomicFile, HeldOpenTellsAnOpenFileWithoutGettingInTheWay) {
  test::TempDir dir;
  const std::string file = dir.File("User.ini");
  ASSERT_TRUE(WriteFileAtomic(file, "content"));
  EXPECT_FALSE(HeldOpen(file));
  EXPECT_FALSE(HeldOpen(dir.File("Missing.ini")));
  const struct {
    const char* what;
    DWORD access, share;
  } holders[] = {
      {"a writer sharing reading and writing", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE},
      {"a writer sharing reading", GENERIC_WRITE, FILE_SHARE_READ},
      {"a reader sharing everything", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE},
  };
  for (const auto& h : holders) {
    SCOPED_TRACE(h.what);
    const HANDLE held = CreateFileW(Wide(file).c_str(), h.access, h.share, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(HeldOpen(file));
    EXPECT_TRUE(HeldOpen(file)) << "asked again while the name of the first look is still there";
    CloseHandle(held);
    EXPECT_FALSE(HeldOpen(file));
    EXPECT_EQ(WideListing(dir.path()), std::vector<std::wstring>{L"User.ini"});
  }
}

// Another program holds the file for a moment, sharing nothing (the game's
// own exclusive open): a read and a replacement wait it out instead of
// failing; a hold that lasts fails with the system's reason and says the
// file is in use.
TEST(WindowsAtomicFile, AHoldOfAMomentIsWaitedOut) {
  test::TempDir dir;
  const std::string file = dir.File("User.ini");
  ASSERT_TRUE(WriteFileAtomic(file, "old content"));
  for (const DWORD share : {DWORD{0}, DWORD{FILE_SHARE_READ}, DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE}}) {
    SCOPED_TRACE(share);
    const auto holdForAMoment = [&] {
      const HANDLE held = CreateFileW(Wide(file).c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING, 0, nullptr);
      EXPECT_NE(held, INVALID_HANDLE_VALUE);
      return std::thread([held] {
        Sleep(150);
        CloseHandle(held);
      });
    };
    std::thread letGo = holdForAMoment();
    std::string bytes;
    FileError error;
    EXPECT_TRUE(ReadWholeFile(file, bytes, &error)) << error.Describe();
    letGo.join();
    letGo = holdForAMoment();
    EXPECT_TRUE(WriteFileAtomic(file, "new content", &error)) << error.Describe();
    letGo.join();
    EXPECT_EQ(dir.Read("User.ini"), "new content");
    ASSERT_TRUE(WriteFileAtomic(file, "old content"));
  }
  const HANDLE held = CreateFileW(Wide(file).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::string bytes;
  FileError readError, writeError;
  EXPECT_FALSE(ReadWholeFile(file, bytes, &readError));
  EXPECT_FALSE(WriteFileAtomic(file, "refused", &writeError));
  CloseHandle(held);
  EXPECT_TRUE(readError.inUse);
  EXPECT_EQ(readError.reason, SystemText(ERROR_SHARING_VIOLATION));
  EXPECT_TRUE(writeError.inUse) << writeError.Describe();
  EXPECT_EQ(dir.Read("User.ini"), "old content");
  EXPECT_EQ(WideListing(dir.path()), std::vector<std::wstring>{L"User.ini"});
}

// A reading lets the game delete or rename its file meanwhile: its handle
// shares deleting. The game deletes and makes its file again and again
// while it is read.
TEST(WindowsAtomicFile, AReadingNeverRefusesTheGameToDeleteTheFile) {
  test::TempDir dir;
  const std::string file = dir.File("User.ini");
  ASSERT_TRUE(WriteFileAtomic(file, std::string(20000, 'x')));
  std::atomic<bool> done{false};
  std::atomic<int> deletes{0}, refused{0};
  std::thread game([&] {
    while (!done) {
      if (DeleteFileW(Wide(file).c_str())) {
        ++deletes;
      } else if (GetLastError() != ERROR_FILE_NOT_FOUND) {
        ++refused;
      }
      const HANDLE h = CreateFileW(Wide(file).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, CREATE_ALWAYS, 0, nullptr);
      if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
  });
  std::string bytes;
  for (int i = 0; i < 3000; ++i) ReadWholeFile(file, bytes);
  done = true;
  game.join();
  EXPECT_GT(deletes.load(), 0);
  EXPECT_EQ(refused.load(), 0) << "of " << deletes.load() + refused.load() << " deletes";
}

// Game folders and files named outside ASCII, in and outside Windows-1252.
TEST(WindowsNames, GameFoldersOutsideAsciiWorkThroughTheWideCharacterApi) {
  const struct {
    std::string folder;  // UTF-8
    std::wstring wide;   // as the system must show it
  } cases[] = {
      {"M\xC3\xBAsica", L"M\u00FAsica"},
      {"\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0", L"\u0418\u0433\u0440\u0430"},
      {"\xE6\xB8\xB8\xE6\x88\x8F \xCE\xA9", L"\u6E38\u620F \u03A9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    test::TempDir dir;
    const std::string game = dir.File(c.folder) + "\\";
    dir.MakeDir(c.folder + "/System");
    dir.MakeDir(c.folder + "/Maps");
    const std::string userIni = ResolveNoCase(game, {"system", "User.ini"});
    EXPECT_EQ(userIni, game + "System\\User.ini");
    ASSERT_TRUE(WriteProfileString(userIni, "QEN.QENPlayer", "HandOrder0", "None"));
    EXPECT_EQ(ReadProfileString(userIni, "qen.qenplayer", "handorder0", "?", 64), "None");
    ASSERT_TRUE(WriteFileAtomic(game + "Maps\\arena\xC3\x89t\xC3\xA9.qen", ""));  // arenaÉté.qen
    EXPECT_EQ(ListMatching(game + "Maps", "ARENA*.QEN"), V{"arena\xC3\x89t\xC3\xA9.qen"});
    EXPECT_TRUE(FileExists(userIni));
    EXPECT_TRUE(DirectoryExists(game + "system"));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(userIni, bytes));
    EXPECT_EQ(FileSize(userIni), static_cast<long long>(bytes.size()));
    // What the system itself shows: the names, not their bytes in some code page.
    EXPECT_EQ(WideListing(dir.path()), std::vector<std::wstring>{c.wide});
    EXPECT_EQ(WideListing(game + "Maps"), std::vector<std::wstring>{L"arena\u00C9t\u00E9.qen"});
    EXPECT_TRUE(RemoveFile(userIni));
    EXPECT_FALSE(FileExists(userIni));
  }
}

TEST(WindowsGamePaths, DriveLettersUncPathsAndBothSeparators) {
  const struct {
    std::string folder;
    std::string kept;
  } folders[] = {
      {"C:", "C:\\"},
      {"C:\\", "C:\\"},
      {"C:/", "C:\\"},
      {"D:\\Games\\Qen", "D:\\Games\\Qen\\"},
      {"D:/Games/Qen//", "D:/Games/Qen\\"},
      {"D:\\Games/Qen\\/", "D:\\Games/Qen\\"},
      {"\\\\srv\\share", "\\\\srv\\share\\"},
      {"\\\\srv\\share\\Qen\\", "\\\\srv\\share\\Qen\\"},
  };
  for (const auto& f : folders) EXPECT_EQ(WithTrailingSeparator(f.folder), f.kept) << f.folder;

  // One game folder reached as C:\..., as C:/... and through the share
  // \\localhost\C$ (the build's Wine prefix has it, as Windows does).
  test::TempDir dir;
  dir.MakeDir("game/System");
  dir.MakeDir("game/Maps");
  dir.Write("game/System/User.ini", "[QEN.QENPlayer]\r\nHandOrder0=None\r\n");
  dir.Write("game/Maps/ArenaCanyon.qen", "");
  dir.Write("game/Maps/arena1.qen", "");
  const std::string back = dir.File("game") + "\\";
  ASSERT_EQ(back.substr(0, 3), "C:\\");
  std::string forward = back;
  std::replace(forward.begin(), forward.end(), '\\', '/');
  const std::string unc = "\\\\localhost\\C$\\" + back.substr(3);
  EXPECT_EQ(AbsoluteFolder(unc), unc);  // absolute already, not a path on the current drive
  EXPECT_EQ(AbsoluteFolder("//srv/share/Qen"), "//srv/share/Qen\\");
  for (const std::string& game : {back, forward, unc}) {
    SCOPED_TRACE(game);
    const std::string userIni = ResolveNoCase(game, {"SYSTEM", "user.INI"});
    EXPECT_EQ(userIni, WithTrailingSeparator(game) + "System\\User.ini");
    EXPECT_EQ(ResolveNoCase(game, {"system/user.ini"}), userIni);
    EXPECT_EQ(ResolveNoCase(game, {"system\\user.ini"}), userIni);
    EXPECT_TRUE(FileExists(userIni));
    EXPECT_EQ(ReadProfileString(userIni, "QEN.QENPlayer", "HandOrder0", "?", 64), "None");
    EXPECT_EQ(ListMatching(ResolveNoCase(game, {"maps"}), "arena*.qen").size(), 2u);
    ASSERT_TRUE(WriteProfileString(userIni, "QEN.QENPlayer", "HandOrder1", game));
  }
  EXPECT_EQ(ReadProfileString(back + "System\\User.ini", "QEN.QENPlayer", "HandOrder1", "?", 512), unc)
      << "the last write went through the share";
}

// The file system matches names without regard to case by its own table,
// beyond the Latin letters, and gives the name as stored.
TEST(WindowsGamePaths, CaseIsMatchedByTheFileSystem) {
  test::TempDir dir;
  dir.MakeDir("\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0/System");                 // Игра
  dir.Write("\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0/System/\xCE\xA9mega.ini", "");  // Ωmega.ini
  EXPECT_EQ(FindEntryNoCase(dir.path(), "\xD0\xB8\xD0\x93\xD0\xA0\xD0\x90"), "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0");  // иГРА
  EXPECT_EQ(ResolveNoCase(dir.path(), {"\xD0\x98\xD0\x93\xD0\xA0\xD0\x90", "SYSTEM", "\xCF\x89MEGA.INI"}),  // ИГРА, ωMEGA.INI
            dir.File("\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0\\System\\\xCE\xA9mega.ini"));
  EXPECT_EQ(FindEntryNoCase(dir.path(), "*"), "") << "a pattern is no name";
  EXPECT_EQ(FindEntryNoCase(dir.path(), "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0\\System"), "") << "nor is a path";
  EXPECT_EQ(FindEntryNoCase(dir.path(), "none"), "");
}

}  // namespace
}  // namespace qen
#endif
