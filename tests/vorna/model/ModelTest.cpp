/*
 * Pins down the fixed key table, its name lookups, and the blank and width rules of fixed-width
 * fields. Table indexes count from 0 but key rows count from 1, with 0 meaning not found, so entry
 * 163 is row 164.
 */
#include <gtest/gtest.h>

#include <set>

#include "model/BindType.h"
#include "model/HandTable.h"
#include "model/KeyBinding.h"
#include "model/KeyTable.h"

namespace vorna {
namespace {

TEST(KeyTable, HoldsTheInputsInOrderWithRowKeysAndTexts) {
  const auto& table = KeyTable();
  ASSERT_EQ(table.size(), 164u);
  EXPECT_EQ(table[0].ConfigKey, "LeftMouse");
  EXPECT_EQ(table[0].DisplayText, "Left Mouse");
  EXPECT_EQ(table[163].ConfigKey, "JoyPovDown");
  EXPECT_EQ(table[20].ConfigKey, "0");
  EXPECT_EQ(table[81].ConfigKey, "None");
  EXPECT_EQ(table[86].ConfigKey, "Select");
  std::set<std::string_view> keys, rowKeys;
  int renamed = 0;
  for (const auto& e : table) {
    keys.insert(e.ConfigKey);
    rowKeys.insert(e.RowKey);
    // Seven entries show a text that differs from their configuration key, as "Left Mouse" does
    // for "LeftMouse".
    if (e.DisplayText != e.ConfigKey) ++renamed;
    // The one row key that does not follow the "k_" pattern; its odd spelling is checked in the
    // next test.
    if (e.ConfigKey != "PrintScrn") {
      EXPECT_EQ(std::string(e.RowKey), "k_" + std::string(e.ConfigKey));
    }
  }
  EXPECT_EQ(keys.size(), 164u);
  EXPECT_EQ(rowKeys.size(), 164u);
  EXPECT_EQ(renamed, 7);
}

TEST(KeyTable, ListKeyForMatchesExactly) {
  struct Case {
    const char* name;
    const char* rowKey;
  } cases[] = {{"PrintScrn", "k_PringScrn"}, {"printscrn", ""}, {"LeftMouse", "k_LeftMouse"},
               {"JoyPovDown", "k_JoyPovDown"}, {"Nothing", ""}, {" LeftMouse", ""}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(ListKeyFor(c.name), c.rowKey) << c.name;
  EXPECT_EQ(KeyRowOfRowKey("k_PringScrn"), 90);
  EXPECT_EQ(KeyRowOfRowKey("k_PrintScrn"), 0);
  EXPECT_EQ(KeyRowOfRowKey("k_LeftMouse"), 1);
  EXPECT_EQ(KeyRowOfRowKey("k_JoyPovDown"), 164);
  // Both ways to a row must agree for the whole table, including the irregular row key.
  for (int row = 1; row <= kKeyCount; ++row) {
    const auto& e = KeyTable()[static_cast<std::size_t>(row - 1)];
    EXPECT_EQ(KeyRowOfConfigKey(e.ConfigKey), KeyRowOfRowKey(ListKeyFor(e.ConfigKey)));
  }
  EXPECT_EQ(KeyRowOfConfigKey("printscrn"), 0);
}

TEST(HandSlot, NoneAndBlankAreEmpty) {
  HandSlot slot;
  EXPECT_TRUE(slot.IsEmpty());
  slot.Class_Name = Field("None", 30);
  EXPECT_TRUE(slot.IsEmpty());
  // Only the exact spelling "None" marks an empty slot, so "none" counts as an artifact.
  slot.Class_Name = Field("none", 30);
  EXPECT_FALSE(slot.IsEmpty());
  EXPECT_EQ(HandOrderKey(0), "VelithHandOrder[0]");
  EXPECT_EQ(HandOrderKey(99), "VelithHandOrder[99]");
}

// The accented text has three characters in five bytes, so width 4 adds one blank; counting bytes
// would cut it instead.
TEST(Fields, CutAndFillByCharacters) {
  EXPECT_EQ(Field("abc", 5), "abc  ");
  EXPECT_EQ(Field(std::string(129, 'x'), 128), std::string(128, 'x'));
  // Widths count characters, not bytes of UTF-8.
  EXPECT_EQ(Field("\xC3\xA9t\xC3\xA9", 4), "\xC3\xA9t\xC3\xA9 ");
}

}  // namespace
}  // namespace vorna
