#include "OneLine.h"

namespace qen {

namespace {
constexpr std::string_view kBreaks("\r\n\0", 3);
}  // namespace

bool HoldsLineBreak(std::string_view text) { return text.find_first_of(kBreaks) != std::string_view::npos; }

std::string WithoutLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (kBreaks.find(c) == std::string_view::npos) out += c;
  return out;
}

std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find_first_of(kBreaks)); }

}  // namespace qen
