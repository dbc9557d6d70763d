#include "FixedText.h"

#include "Cp1252.h"

namespace qen {

std::string PadField(std::string_view utf8, std::size_t width) {
  std::string out = Utf8Left(utf8, width);
  const std::size_t have = Utf8Length(out);
  if (have < width) out.append(width - have, ' ');
  return out;
}

std::string TrimLeftBlanks(std::string_view s) {
  std::size_t b = 0;
  while (b < s.size() && s[b] == ' ') ++b;
  return std::string(s.substr(b));
}

std::string TrimRightBlanks(std::string_view s) {
  std::size_t e = s.size();
  while (e > 0 && s[e - 1] == ' ') --e;
  return std::string(s.substr(0, e));
}

std::string TrimBlanks(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return std::string(s.substr(b, e - b));
}

bool IsBlankField(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace qen
