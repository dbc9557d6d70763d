#pragma once
// Quoted text records: lines of fields separated by one comma, texts in double
// quotes, numbers as plain decimal digits, each line ended by CR LF. Reading
// takes a quoted field whole, blanks included, and an unquoted field up to the
// next comma or the line end.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qen {

class QuotedLineWriter {
 public:
  QuotedLineWriter& Text(std::string_view bytes);  // "bytes"
  QuotedLineWriter& Number(long long n);           // 123
  std::string Line() const;                        // fields joined by ',' + "\r\n"
 private:
  std::vector<std::string> fields_;
};

struct QuotedField {
  std::string text;
  bool quoted = false;
};

// Splits one line (without its line end) into fields. nullopt when the line
// cannot be read (an unterminated quote, or text after a closing quote other
// than blanks before the next comma).
std::optional<std::vector<QuotedField>> ParseQuotedLine(std::string_view line);

// Splits bytes into lines at CR LF, LF or CR; a last line without line end
// counts, a trailing line end adds no empty line.
std::vector<std::string> SplitLines(std::string_view bytes);

}  // namespace qen
