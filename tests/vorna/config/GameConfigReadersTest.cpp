#include <gtest/gtest.h>

#include "ProfileFile.h"
#include "VornaTexts.h"
#include "config/GameConfig.h"
#include "model/KeyTable.h"

namespace vorna {
namespace {

// What the hands and the keys are given to read: the values as the game's
// profile functions return them.
TEST(GameConfigReaders, HandEntriesArriveCutAt49CharactersAndMissingOnesReadNone) {
  qen::ProfileDocument doc;
  doc.LoadBytes(test::HandSection({{0, "ClassA"}, {50, "ClassA" + std::string(54, 'y')}, {70, ""}, {99, "Seal"}}));
  const HandEntryTable entries = ReadHandEntries(doc);
  EXPECT_EQ(entries[0][0], "ClassA");
  EXPECT_EQ(entries[5][0], "ClassA" + std::string(43, 'y'));
  EXPECT_EQ(entries[7][0], "");  // an empty value is no class
  EXPECT_EQ(entries[9][9], "Seal");
  EXPECT_EQ(entries[0][1], "None");  // a missing key
  EXPECT_EQ(entries[3][0], "None");
}

TEST(GameConfigReaders, KeyValuesArriveCutAt254CharactersAndMissingOnesReadEmpty) {
  qen::ProfileDocument doc;
  doc.LoadBytes(test::InputSection({{"Enter", "Say " + std::string(300, 'm')}, {"Tab", "Jump"}}));
  const KeyValues values = ReadKeyValues(doc);
  const auto at = [&](std::string_view key) { return values[static_cast<std::size_t>(KeyRowOfConfigKey(key) - 1)]; };
  EXPECT_EQ(at("Enter"), "Say " + std::string(250, 'm'));
  EXPECT_EQ(at("Tab"), "Jump");
  EXPECT_EQ(at("A"), "");
}

}  // namespace
}  // namespace vorna
