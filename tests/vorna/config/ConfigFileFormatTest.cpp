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
  keys[163].Slots[1].Command = Field(std::string(128, 'w'), 128);
  HandTable h2;
  KeyBindingTable k2;
  std::string problem;
  ASSERT_TRUE(ParseConfigFile(FormatConfigFile(hands, keys), h2, k2, &problem)) << problem;
  EXPECT_EQ(h2, hands);
  EXPECT_EQ(k2, keys);
}

}  // namespace
}  // namespace vorna
