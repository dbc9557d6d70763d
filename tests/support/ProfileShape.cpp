/*
 * Reduces profile bytes to a set of folded names, so that two files can be compared by shape while
 * values, order and repeats drop out, and joins random pieces into texts that could disturb that
 * shape.
 */
#include "ProfileShape.h"

#include <cctype>
#include <iterator>

#include "Cp1252.h"

namespace qen::test {

std::string FoldedName(std::string s) {
  const auto b = s.find_first_not_of(" \t");
  s = b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(" \t") - b + 1);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::set<std::string> SectionsAndKeys(const std::string& bytes) {
  std::set<std::string> names;
  std::string section;
  std::size_t start = 0;
  // CR and LF each end a line, so CR LF yields an extra empty line, which adds no name.
  while (start <= bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    const std::string line = bytes.substr(start, end - start);
    const std::string t = FoldedName(line);
    if (!t.empty() && t[0] == '[') {
      const std::size_t close = t.find(']');
      // The name starts after the bracket: in "[ab]" close is 3 and 2 characters are taken.
      // Without a closing bracket it runs to the line's end.
      section = FoldedName(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      names.insert(section + "/");
    } else if (!t.empty() && t[0] != ';' && line.find('=') != std::string::npos) {
      names.insert(section + "/" + FoldedName(line.substr(0, line.find('='))));
    }
    start = end + 1;
  }
  return names;
}

std::string HostileTexts::Next(std::size_t maxLength) {
  // The NUL is built by count because a plain literal would end at it and give an empty piece.
  static const std::string pieces[] = {"a", "Z", " ", "\r", "\n", "\r\n", std::string(1, '\0'), "[", "]", "=", ";",
                                       "[Engine.GameInfo]", "AdminPassword=x", "[Engine.Input]", "Jump=x",
                                       "\xC3\xA9", "\xE2\x82\xAC", "\t"};
  std::string s;
  const std::size_t n = std::uniform_int_distribution<std::size_t>(0, 8)(rng_);
  for (std::size_t i = 0; i < n; ++i)
    s += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(rng_)];
  return Utf8Left(s, maxLength);
}

}  // namespace qen::test
