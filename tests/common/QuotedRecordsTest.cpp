// Quoted text records.
#include "QuotedRecords.h"

#include <gtest/gtest.h>

namespace qen {
namespace {

TEST(QuotedRecords, WriterQuotesTextsAndEndsWithCrLf) {
  EXPECT_EQ(QuotedLineWriter().Text("C:\\Games\\Qen\\").Number(1).Line(), "\"C:\\Games\\Qen\\\",1\r\n");
  EXPECT_EQ(QuotedLineWriter().Number(-12).Text(" a b ").Text("").Line(), "-12,\" a b \",\"\"\r\n");
  EXPECT_EQ(QuotedLineWriter().Line(), "\r\n");
}

struct ParseCase {
  const char* line;
  std::vector<std::pair<std::string, bool>> fields;  // text, quoted
};

TEST(QuotedRecords, ParsesFields) {
  const ParseCase cases[] = {
      {"\"a\",1", {{"a", true}, {"1", false}}},
      {"\" a b \" , 2 ,x", {{" a b ", true}, {"2", false}, {"x", false}}},
      {"  \"lead\"", {{"lead", true}}},
      {"\"a,b\",\"\"", {{"a,b", true}, {"", true}}},
      {"1,,2", {{"1", false}, {"", false}, {"2", false}}},
      {"a,", {{"a", false}, {"", false}}},
      {"  plain text  ", {{"plain text", false}}},
      {"\"\xE9\xFF\"", {{"\xE9\xFF", true}}},
      {"\"x\"\t,3", {{"x", true}, {"3", false}}},
      {"", {}},
      {"   ", {}},
  };
  for (const ParseCase& c : cases) {
    const auto got = ParseQuotedLine(c.line);
    ASSERT_TRUE(got.has_value()) << c.line;
    ASSERT_EQ(got->size(), c.fields.size()) << c.line;
    for (std::size_t i = 0; i < c.fields.size(); ++i) {
      EXPECT_EQ((*got)[i].text, c.fields[i].first) << c.line << " field " << i;
      EXPECT_EQ((*got)[i].quoted, c.fields[i].second) << c.line << " field " << i;
    }
  }
}

TEST(QuotedRecords, RefusesUnreadableLines) {
  for (const char* line : {"\"open", "\"a\"b,1", "1,\"x", "\"a\" \"b\"", "\"a\"x"}) {
    EXPECT_FALSE(ParseQuotedLine(line).has_value()) << line;
  }
}

TEST(QuotedRecords, WrittenLineReadsBack) {
  const std::string line = QuotedLineWriter().Text(" spaced, text ").Number(32767).Text("").Line();
  const auto lines = SplitLines(line);
  ASSERT_EQ(lines.size(), 1u);
  const auto fields = ParseQuotedLine(lines[0]);
  ASSERT_TRUE(fields.has_value());
  ASSERT_EQ(fields->size(), 3u);
  EXPECT_EQ((*fields)[0].text, " spaced, text ");
  EXPECT_EQ((*fields)[1].text, "32767");
  EXPECT_EQ((*fields)[2].text, "");
}

TEST(QuotedRecords, SplitLinesAtAnyLineEnd) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (V{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\r\n"), (V{"a"}));
  EXPECT_EQ(SplitLines("a\r\n\r\n"), (V{"a", ""}));
  EXPECT_EQ(SplitLines("\n\n"), (V{"", ""}));
  EXPECT_EQ(SplitLines("a\r\r\nb"), (V{"a", "", "b"}));
  EXPECT_EQ(SplitLines(""), V{});
}

}  // namespace
}  // namespace qen
