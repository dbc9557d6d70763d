/*
 * Writes hand and key tables with FormatConfigFile, reads them back with ParseConfigFile and
 * compares: plain values must return unchanged, fields with an embedded break only up to it.
 */
#include <gtest/gtest.h>

#include "config/ConfigFile.h"

namespace vorna {
namespace {

TEST(ConfigFileFormat, ParsesWhatItWrites) {
  HandTable hands;
  KeyBindingTable keys;
  hands[9][9] = HandSlot{Field("Last", 30), Field("k_Last", 30)};
  keys[163].BindType = BindType::Talk;
  keys[163].ConfigKey = Field("JoyPovDown", 30);
  // Fills all 128 characters the field is made with, so losing even the last one fails the
  // comparison.
  keys[163].Slots[1].Command = Field(std::string(128, 'w'), 128);
  HandTable h2;
  KeyBindingTable k2;
  std::string problem;
  ASSERT_TRUE(ParseConfigFile(FormatConfigFile(hands, keys), h2, k2, &problem)) << problem;
  EXPECT_EQ(h2, hands);
  EXPECT_EQ(k2, keys);
}

// Whatever a field of the model holds, the written file opens again: each
// field is cut at its first line break or NUL (as the game's file is).
TEST(ConfigFileFormat, FieldsAreCutAtTheirFirstLineBreak) {
  // The explicit length keeps the three NULs, since a bare literal would end at the first.
  const std::string breaks[] = {std::string("\0\0\0", 3), "\r", "\n", "\r\n[Engine.Input]"};
  for (const std::string& br : breaks) {
    HandTable hands;
    KeyBindingTable keys;
    hands[0][0] = HandSlot{Field("Padded", 30), Field("k_Pad" + br, 30)};
    // With "\r" this holds "Cls\rx" and must return as "Cls", not "Clsx".
    hands[3][4] = HandSlot{Field("Cls" + br + "x", 30), Field("k_A", 30)};
    keys[5].BindType = BindType::Talk;
    keys[5].ConfigKey = Field("F6", 30);
    keys[5].Slots[1].Command = Field("hello" + br + "world", 128);
    // This row sets no BindType, yet its Param must still come back.
    keys[6].Slots[2].Param = Field("k_Pad" + br, 30);
    HandTable h2;
    KeyBindingTable k2;
    std::string problem;
    ASSERT_TRUE(ParseConfigFile(FormatConfigFile(hands, keys), h2, k2, &problem)) << problem;
    EXPECT_EQ(h2[0][0].Key_Name, Field("k_Pad", 30));
    EXPECT_EQ(h2[3][4].Class_Name, Field("Cls", 30));
    EXPECT_EQ(k2[5].Slots[1].Command, Field("hello", 128));
    EXPECT_EQ(k2[6].Slots[2].Param, Field("k_Pad", 30));
    EXPECT_EQ(k2[5].ConfigKey, Field("F6", 30));
  }
}

}  // namespace
}  // namespace vorna
