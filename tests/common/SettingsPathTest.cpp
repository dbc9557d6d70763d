#include "SettingsPath.h"

#include <gtest/gtest.h>

#include "Cp1252.h"
#include "SettingsPathCases.h"

namespace qen {
namespace {

// The bytes a file gets for a path, as every writer makes them: the stored
// text turned into Windows-1252.
std::string WrittenBytes(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(Utf8ToCp1252(PathForSettings(path), bytes)) << path;
  return bytes;
}

// The path read back from a file's bytes, as every reader gets it.
std::string ReadBack(const std::string& bytes) { return PathFromSettings(Cp1252ToUtf8(bytes)); }

// What the settings files store for a path, byte for byte, and that it reads
// back exactly through the code page's conversions.
TEST(SettingsPath, StoresUtf8BytesAsTheyAreAndReadsThemBackExactly) {
  for (const test::StoredPathCase& c : test::StoredPathCases()) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(WrittenBytes(c.path), c.bytes);
    EXPECT_EQ(StoredPathLength(c.path), c.bytes.size());
    EXPECT_EQ(ReadBack(c.bytes), c.path);
  }
}

// Files written with every byte outside printable ASCII as %XX still read.
TEST(SettingsPath, EscapedFormOfEarlierFilesStillReads) {
  for (const test::StoredPathCase& c : test::EscapedPathCases()) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(ReadBack(c.bytes), c.path);
  }
  // A stray '%' in a stored form stands for itself.
  EXPECT_EQ(PathFromSettings("?utf8?/a%2/b%zz/%"), "/a%2/b%zz/%");
}

// A damaged file's NUL, raw or escaped, in either form, ends the path: no
// name holds one, and a path with one would name another folder.
TEST(SettingsPath, NulInADamagedFileEndsThePath) {
  using namespace std::string_literals;
  const struct {
    std::string bytes, path;
  } cases[] = {
      {"C:\\Games\0junk"s, "C:\\Games"},
      {"?utf8?/home/\xD0\xB8\0/x"s, "/home/\xD0\xB8"},
      {"?utf8?/home/x%00/y", "/home/x"},
      {"?utf8?%00", ""},
      {"?utf8?/a%2500", "/a%00"},  // an escaped '%' before "00"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ReadBack(c.bytes), c.path);
  }
}

// A letter takes its two UTF-8 bytes, so a long Cyrillic folder fits the
// records' 255-byte field with room to spare.
TEST(SettingsPath, LongCyrillicFolderFitsA255ByteField) {
  EXPECT_EQ(StoredPathLength(test::kLongCyrillicFolder), 6 + test::kLongCyrillicFolder.size());
  EXPECT_LE(StoredPathLength(test::kLongCyrillicFolder), 100u);
  std::string folder = "/";
  for (int i = 0; i < 120; ++i) folder += "\xD0\xB8";
  EXPECT_EQ(StoredPathLength(folder), 6u + 1u + 240u);  // 120 letters still fit
}

}  // namespace
}  // namespace qen
