#include <gtest/gtest.h>

#include "ScriptedPrompter.h"
#include "SettingsPathCases.h"
#include "TempDir.h"
#include "config/GameConfig.h"
#include "model/GameFiles.h"

namespace vorna {
namespace {

// VORNA.ini holds the stored form's bytes in its first quoted field, and the
// next start reads the folder back exactly; a file written with the escaped
// form of earlier versions still gives its folder.
TEST(SettingsFile, HoldsTheStoredBytesAndReadsTheFolderBack) {
  for (const qen::test::StoredPathCase& c : qen::test::StoredPathCases()) {
    SCOPED_TRACE(c.path);
    qen::test::TempDir temp;
    qen::ScriptedPrompter prompter;
    GameConfig config(prompter);
    GameFolder game;
    game.gAppPath = temp.path();
    game.gQenPath = c.path;
    config.SaveSettings(game, true);
    EXPECT_TRUE(prompter.Messages().empty());
    EXPECT_EQ(temp.Read(kSettingsFile), "\"" + c.bytes + "\",\"1\"\r\n");
    const Settings read = ReadSettingsFile(temp.path());
    EXPECT_EQ(read.gQenPath, c.path);
    EXPECT_TRUE(read.miniInterface);
  }
  for (const qen::test::StoredPathCase& c : qen::test::EscapedPathCases()) {
    SCOPED_TRACE(c.bytes);
    qen::test::TempDir temp;
    temp.Write(kSettingsFile, "\"" + c.bytes + "\",\"0\"\r\n");
    EXPECT_EQ(ReadSettingsFile(temp.path()).gQenPath, c.path);
  }
}

}  // namespace
}  // namespace vorna
