/*
 * Pins down which characters a numeric box lets through and what whole number its text stands for,
 * with no number for text that is not one.
 */
#include "NumericText.h"

#include <gtest/gtest.h>

namespace tarnhold {
namespace {

TEST(NumericKeyFilter, PassesDigitsPeriodAndBackspaceOnly) {
  // Runs past 0xFF so that a filter cutting the character to one byte would fail: U+0130 would
  // pass as '0'.
  for (char32_t c = 0; c < 0x180; ++c) {
    const bool expected = (c >= U'0' && c <= U'9') || c == U'.' || c == U'\b';
    EXPECT_EQ(IsNumericKey(c), expected) << "character " << static_cast<unsigned>(c);
  }
  EXPECT_FALSE(IsNumericKey(U'-'));
  EXPECT_FALSE(IsNumericKey(U' '));
  EXPECT_FALSE(IsNumericKey(U'a'));
}

TEST(NumericKeyFilter, PastedTextKeepsWhatTheKeysWouldLetThrough) {
  EXPECT_EQ(FilterNumericText("1a2 -3.4x"), "123.4");
  EXPECT_EQ(FilterNumericText("abc"), "");
  // The literal is split because "\xA95" would be read as one hex escape.
  EXPECT_EQ(FilterNumericText("\xC3\xA9" "5"), "5");
}

TEST(NumericConversion, RoundsHalvesToEven) {
  struct Case {
    const char* text;
    std::optional<long long> value;
  } cases[] = {
      {"0", 0},      {"7", 7},      {"101", 101},  {"1.", 1},     {"2.5", 2},    {"3.5", 4},
      {"0.5", 0},    {".5", 0},     {"1.5", 2},    {"2.51", 3},   {"2.49", 2},   {"2.500", 2},
      {"9.9", 10},   {"-4", -4},    {"-2.5", -2},  {"-3.5", -4},  {"007", 7},    {"", std::nullopt},
      {".", std::nullopt},          {"1.2.3", std::nullopt},      {"-", std::nullopt},
      {"1-", std::nullopt},         {"a", std::nullopt},          {" 1", std::nullopt},
  };
  // A minus converts here although the key filter refuses it.
  for (const Case& c : cases) EXPECT_EQ(ParseNumericText(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace tarnhold
