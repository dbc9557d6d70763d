#include "SettingsFile.h"

#include <gtest/gtest.h>

#include "SettingsPathCases.h"
#include "TempDir.h"

namespace tarnhold {
namespace {

TEST(SettingsFile, ReadsTheFirstFieldOfTheFirstLine) {
  struct Case {
    const char* content;
    const char* folder;
  } cases[] = {
      {"\"D:\\Game\\\"\r\n", "D:\\Game\\"},
      {"\"  /srv/qen/  \"\r\n", "  /srv/qen/  "},
      {"/srv/qen/,more\r\n", "/srv/qen/"},
      {"\"/a,b/\",\"x\"\r\n", "/a,b/"},
      {"\"\"\r\n", ""},
      {"", ""},
      {"\"unterminated\r\n", ""},
      {"\"/first/\"\r\n\"/second/\"\r\n", "/first/"},
      {"\"/caf\xE9/\"\r\n", "/caf\xC3\xA9/"},
  };
  for (const Case& c : cases) {
    qen::test::TempDir temp;
    temp.Write("Tarnhold.ini", c.content);
    EXPECT_EQ(ReadSettingsFile(temp.path()), c.folder) << c.content;
  }
}

// Folders the code page cannot hold, or a quoted field could not, come back
// exactly; the next start finds the same folder.
TEST(SettingsFile, FoldersOutsideTheCodePageReadBackExactly) {
  for (const std::string folder : {"/home/user/\xD0\xB8\xD0\xB3\xD1\x80\xD0\xB0/", "/games/say \"hi\"/",
                                   "/srv/caf\xC3\xA9/"}) {
    qen::test::TempDir temp;
    ASSERT_TRUE(WriteSettingsFile(temp.path(), folder, nullptr));
    EXPECT_EQ(ReadSettingsFile(temp.path()), folder);
  }
}

// Tarnhold.ini holds the stored form's bytes in its quoted field, and the
// next start reads the folder back exactly; a file written with the escaped
// form of earlier versions still gives its folder.
TEST(SettingsFile, HoldsTheStoredBytesAndReadsTheFolderBack) {
  for (const qen::test::StoredPathCase& c : qen::test::StoredPathCases()) {
    SCOPED_TRACE(c.path);
    qen::test::TempDir temp;
    ASSERT_TRUE(WriteSettingsFile(temp.path(), c.path, nullptr));
    EXPECT_EQ(temp.Read("Tarnhold.ini"), "\"" + c.bytes + "\"\r\n");
    EXPECT_EQ(ReadSettingsFile(temp.path()), c.path);
  }
  for (const qen::test::StoredPathCase& c : qen::test::EscapedPathCases()) {
    SCOPED_TRACE(c.bytes);
    qen::test::TempDir temp;
    temp.Write("Tarnhold.ini", "\"" + c.bytes + "\"\r\n");
    EXPECT_EQ(ReadSettingsFile(temp.path()), c.path);
  }
}

TEST(SettingsFile, MissingFileOrAnotherCaseGivesAnEmptyFolder) {
  qen::test::TempDir temp;
  EXPECT_EQ(ReadSettingsFile(temp.path()), "");
  temp.Write("tarnhold.INI", "\"/srv/qen/\"\r\n");
  EXPECT_EQ(ReadSettingsFile(temp.path()), "");
}

TEST(SettingsFile, WritesOneQuotedLineInTheCodePage) {
  qen::test::TempDir temp;
  qen::FileError error;
  ASSERT_TRUE(WriteSettingsFile(temp.path(), "/srv/caf\xC3\xA9/", &error));
  EXPECT_EQ(temp.Read("Tarnhold.ini"), "\"/srv/caf\xE9/\"\r\n");
  ASSERT_TRUE(WriteSettingsFile(temp.path(), "", &error));
  EXPECT_EQ(temp.Read("Tarnhold.ini"), "\"\"\r\n");
}

}  // namespace
}  // namespace tarnhold
