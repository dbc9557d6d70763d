// Fixed-width text fields and fixed-length records.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "FixedRecords.h"
#include "FixedText.h"

using namespace std::string_literals;

namespace qen {
namespace {

// The width counts characters, not UTF-8 bytes: "élève" is five characters in seven bytes, so at
// width 6 it gains one blank, where a byte count would have cut it. Longer text loses characters
// on the right.
TEST(FixedText, PadFieldCountsCharactersNotBytes) {
  const struct {
    std::string in;
    std::size_t width;
    std::string out;
  } cases[] = {
      {"abc", 5, "abc  "},
      {"abcdef", 4, "abcd"},
      {"abcd", 4, "abcd"},
      {"", 3, "   "},
      {"x", 0, ""},
      {"\u00E9l\u00E8ve", 6, "\u00E9l\u00E8ve "},
      {"\u00C5ngstr\u00F6m", 3, "\u00C5ng"},
      {"\u20AC\u20AC\u20AC", 2, "\u20AC\u20AC"},
      {" lead", 6, " lead "},
  };
  for (const auto& c : cases) EXPECT_EQ(PadField(c.in, c.width), c.out) << c.in << " / " << c.width;
}

TEST(FixedText, TrimsTheBlankCharacterOnly) {
  EXPECT_EQ(TrimBlanks("  a b  "), "a b");
  EXPECT_EQ(TrimBlanks("\ta\t"), "\ta\t");
  EXPECT_EQ(TrimBlanks("\u00A0x\u00A0"), "\u00A0x\u00A0") << "no-break space is not a blank";
  EXPECT_EQ(TrimBlanks("    "), "");
  EXPECT_EQ(TrimLeftBlanks("  a  "), "a  ");
  EXPECT_EQ(TrimRightBlanks("  a  "), "  a");
  // The line feed stops the trim coming from the right, so the blank before it stays too.
  EXPECT_EQ(TrimRightBlanks(" \n "), " \n");
  EXPECT_TRUE(IsBlankField(""));
  EXPECT_TRUE(IsBlankField("   "));
  EXPECT_FALSE(IsBlankField(" \t "));
  EXPECT_FALSE(IsBlankField("  x"));
}

// The low byte comes first, so 0x1234 is stored as 34 12, and negative values are stored in two's
// complement. Literals that hold a NUL need the s suffix; without it the string would end at the
// first NUL.
TEST(FixedRecords, Int16IsLittleEndianTwoBytes) {
  const struct {
    std::int16_t value;
    std::string bytes;
  } cases[] = {
      {0, "\0\0"s}, {1, "\x01\0"s}, {0x1234, "\x34\x12"}, {-1, "\xFF\xFF"}, {-32768, "\0\x80"s}, {32767, "\xFF\x7F"},
      {-2, "\xFE\xFF"},
  };
  for (const auto& c : cases) {
    // The dots on both sides show that a write at offset 2 changes bytes 2 and 3 and nothing else.
    std::string record(6, '.');
    PutInt16LE(record, 2, c.value);
    EXPECT_EQ(record, ".." + c.bytes + "..") << c.value;
    EXPECT_EQ(GetInt16LE(record, 2), c.value) << c.value;
  }
  std::string grows;
  // A write past the end first fills the gap with NUL bytes: three of them, then 02 01, five bytes
  // in all.
  PutInt16LE(grows, 3, 0x0102);
  EXPECT_EQ(grows, "\0\0\0\x02\x01"s);
  EXPECT_EQ(GetInt16LE("\x05"s, 0), 5) << "a missing byte reads as zero";
  EXPECT_EQ(GetInt16LE("", 4), 0);
}

TEST(FixedRecords, TextIsBlankPaddedWindows1252) {
  std::string record(12, '#');
  PutText(record, 1, 6, "Caf\u00E9");
  EXPECT_EQ(record, "#Caf\xE9  #####");
  EXPECT_EQ(GetText(record, 1, 6), "Caf\u00E9  ");
  // The euro sign takes one byte (0x80) in Windows-1252, so three characters fill the three bytes.
  // The E9 at offset 4 is left from the write before.
  PutText(record, 1, 3, "\u20ACuros");
  EXPECT_EQ(record, "#\x80ur\xE9  #####");
  EXPECT_EQ(GetText(record, 1, 3), "\u20ACur");
  PutText(record, 7, 2, "\u03A9");
  EXPECT_EQ(record.substr(7, 2), "? ") << "a character without byte becomes '?'";
  EXPECT_EQ(GetText(record, 10, 8), "##") << "a field past the end is cut";
  EXPECT_EQ(GetText(record, 20, 3), "");
}

TEST(FixedRecords, RecordNumbersCountFromOne) {
  // Fourteen bytes hold three whole records of length 4, with two bytes left over.
  const std::string file = "AAAABBBBCCCCDD";
  EXPECT_EQ(RecordAt(file, 4, 1), "AAAA");
  EXPECT_EQ(RecordAt(file, 4, 2), "BBBB");
  EXPECT_EQ(RecordAt(file, 4, 3), "CCCC");
  EXPECT_EQ(RecordAt(file, 4, 4), "") << "a partial record is no record";
  EXPECT_EQ(RecordAt(file, 4, 0), "");
  EXPECT_EQ(RecordAt(file, 4, -1), "");
  // For this number (number - 1) * 4 does not fit in a long, so the bounds check must not rest on
  // that product.
  EXPECT_EQ(RecordAt(file, 4, std::numeric_limits<long>::max()), "");
  EXPECT_EQ(RecordAt(file, 0, 1), "");
  EXPECT_EQ(RecordAt(file, 7, 2), "BCCCCDD");
}

}  // namespace
}  // namespace qen
