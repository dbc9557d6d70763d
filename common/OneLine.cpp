#include "OneLine.h"

#include <algorithm>

namespace qen {

namespace {
// CR, LF and NUL. A plain test rather than a search in a set: the catalogue
// asks this of every field of every record.
constexpr bool IsBreak(char c) { return c == '\r' || c == '\n' || c == '\0'; }
}  // namespace

bool HoldsLineBreak(std::string_view text) { return std::any_of(text.begin(), text.end(), IsBreak); }

std::string WithoutLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (!IsBreak(c)) out += c;
  return out;
}

std::string_view FirstLine(std::string_view text) {
  return text.substr(0, static_cast<std::size_t>(std::find_if(text.begin(), text.end(), IsBreak) - text.begin()));
}

}  // namespace qen
