#include "OneLine.h"

#include <algorithm>
#include <cstring>

namespace qen {

namespace {
// CR, LF and NUL.
constexpr bool IsBreak(char c) { return c == '\r' || c == '\n' || c == '\0'; }
}  // namespace

bool HoldsLineBreak(std::string_view text) {
  // Three fast scans for one byte each beat one scan testing every byte
  // three times: the catalogue asks this of every field of every record.
  for (const char c : {'\r', '\n', '\0'})
    if (!text.empty() && std::memchr(text.data(), c, text.size()) != nullptr) return true;
  return false;
}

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
