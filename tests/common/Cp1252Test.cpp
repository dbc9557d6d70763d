// Windows-1252 <-> UTF-8.
#include "Cp1252.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace qen {
namespace {

// Takes in the five bytes to which Windows-1252 gives no character (0x81, 0x8D, 0x8F, 0x90, 0x9D).
// They become the control characters of the same number, so text with arbitrary bytes comes back
// unchanged.
TEST(Cp1252, EveryByteRoundTripsThroughUtf8) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::string utf8 = Cp1252ToUtf8(byte);
    EXPECT_EQ(Utf8Length(utf8), 1u) << "byte " << b;
    EXPECT_TRUE(FitsCp1252(utf8)) << "byte " << b;
    std::string back;
    EXPECT_TRUE(Utf8ToCp1252(utf8, back)) << "byte " << b;
    EXPECT_EQ(back, byte) << "byte " << b;
    EXPECT_EQ(Utf8ToCp1252Lossy(utf8), byte) << "byte " << b;
  }
  // All bytes in one string, with 0 first: a conversion that stopped at a zero byte would return
  // nothing.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252Lossy(Cp1252ToUtf8(all)), all);
  EXPECT_EQ(Utf8Length(Cp1252ToUtf8(all)), 256u);
}

TEST(Cp1252, BytesMapToTheirCharacters) {
  const struct {
    unsigned char byte;
    const char* utf8;
  } cases[] = {
      {0x41, "A"},           {0x00, "\0"},          {0x7F, "\x7F"},        {0x80, "\u20AC"},
      {0x81, "\u0081"},      {0x82, "\u201A"},      {0x83, "\u0192"},      {0x84, "\u201E"},
      {0x85, "\u2026"},      {0x86, "\u2020"},      {0x87, "\u2021"},      {0x88, "\u02C6"},
      {0x89, "\u2030"},      {0x8A, "\u0160"},      {0x8B, "\u2039"},      {0x8C, "\u0152"},
      {0x8D, "\u008D"},      {0x8E, "\u017D"},      {0x8F, "\u008F"},      {0x90, "\u0090"},
      {0x91, "\u2018"},      {0x92, "\u2019"},      {0x93, "\u201C"},      {0x94, "\u201D"},
      {0x95, "\u2022"},      {0x96, "\u2013"},      {0x97, "\u2014"},      {0x98, "\u02DC"},
      {0x99, "\u2122"},      {0x9A, "\u0161"},      {0x9B, "\u203A"},      {0x9C, "\u0153"},
      {0x9D, "\u009D"},      {0x9E, "\u017E"},      {0x9F, "\u0178"},      {0xA0, "\u00A0"},
      {0xE9, "\u00E9"},      {0xFF, "\u00FF"},
  };
  for (const auto& c : cases) {
    // Built from a char pointer, "\0" would be an empty string; the s suffix keeps its one zero
    // byte.
    const std::string expected = c.byte == 0 ? "\0"s : std::string(c.utf8);
    EXPECT_EQ(Cp1252ToUtf8(std::string(1, static_cast<char>(c.byte))), expected) << int(c.byte);
  }
}

TEST(Cp1252, CharactersWithoutByteOrBrokenUtf8AreRefused) {
  const struct {
    const char* name;
    std::string utf8;
    std::string lossy;
  } cases[] = {
      {"Greek letter", "a\u03A9b", "a?b"},
      {"CJK character", "\u4E2D", "?"},
      {"emoji", "x\U0001F600", "x?"},
      {"lone continuation byte", "a\x80z", "a?z"},
      {"truncated sequence", "\xC3", "?"},
      {"overlong encoding", "\xC0\xAF", "??"},
      {"surrogate", "\xED\xA0\x80", "???"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_FALSE(Utf8ToCp1252(c.utf8, out)) << c.name;
    // A refusal still fills the output, with the same text that the lossy conversion would give.
    EXPECT_EQ(out, c.lossy) << c.name;
    EXPECT_FALSE(FitsCp1252(c.utf8)) << c.name;
  }
  EXPECT_TRUE(FitsCp1252("Caf\u00E9 \u20AC5 \u2014 ok"));
  std::string out;
  EXPECT_TRUE(Utf8ToCp1252("Caf\u00E9 \u20AC5", out));
  // The literal is split because a hex escape takes in every hex digit after it: "\x805" would be
  // read as one escape.
  EXPECT_EQ(out, "Caf\xE9 \x80" "5");
}

TEST(Cp1252, LengthAndLeftCountCharacters) {
  EXPECT_EQ(Utf8Length(""), 0u);
  EXPECT_EQ(Utf8Length("abc"), 3u);
  EXPECT_EQ(Utf8Length("\u00E9t\u00E9"), 3u);
  EXPECT_EQ(Utf8Length("\u20AC\U0001F600"), 2u);
  EXPECT_EQ(Utf8Length("a\xFF\x80z"), 4u) << "invalid bytes count one each";
  EXPECT_EQ(Utf8Left("\u00E9t\u00E9s", 2), "\u00E9t");
  EXPECT_EQ(Utf8Left("\u20ACab", 1), "\u20AC");
  EXPECT_EQ(Utf8Left("ab", 5), "ab");
  EXPECT_EQ(Utf8Left("\xFF\xFEx", 2), "\xFF\xFE");
  EXPECT_EQ(Utf8Left("abc", 0), "");
}

}  // namespace
}  // namespace qen
