#include "QuotedRecords.h"

namespace qen {
namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

QuotedLineWriter& QuotedLineWriter::Text(std::string_view bytes) {
  std::string f;
  f.reserve(bytes.size() + 2);
  f += '"';
  f += bytes;
  f += '"';
  fields_.push_back(std::move(f));
  return *this;
}

QuotedLineWriter& QuotedLineWriter::Number(long long n) {
  fields_.push_back(std::to_string(n));
  return *this;
}

std::string QuotedLineWriter::Line() const {
  std::string out;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (i > 0) out += ',';
    out += fields_[i];
  }
  out += "\r\n";
  return out;
}

// A line of only blanks holds no field. Otherwise each comma starts a new
// field, so "a," holds two fields, the second one empty.
std::optional<std::vector<QuotedField>> ParseQuotedLine(std::string_view line) {
  std::vector<QuotedField> fields;
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n && IsBlank(line[i])) ++i;
  if (i == n) return fields;
  i = 0;
  while (true) {
    while (i < n && IsBlank(line[i])) ++i;
    QuotedField field;
    if (i < n && line[i] == '"') {
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) return std::nullopt;
      field.text.assign(line.substr(i + 1, close - i - 1));
      field.quoted = true;
      i = close + 1;
      while (i < n && IsBlank(line[i])) ++i;
      if (i < n && line[i] != ',') return std::nullopt;
    } else {
      std::size_t end = line.find(',', i);
      if (end == std::string_view::npos) end = n;
      std::size_t e = end;
      while (e > i && IsBlank(line[e - 1])) --e;
      field.text.assign(line.substr(i, e - i));
      i = end;
    }
    fields.push_back(std::move(field));
    if (i >= n) break;
    ++i;  // the comma
  }
  return fields;
}

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(bytes.substr(start, i - start));
      i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
  return lines;
}

}  // namespace qen
