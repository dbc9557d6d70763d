#include "model/DisplayOrder.h"

#include <algorithm>

#include "FixedText.h"

namespace vorna {

namespace {
unsigned char Fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c; }
}  // namespace

bool DisplayLess(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return Fold(static_cast<unsigned char>(x)) < Fold(static_cast<unsigned char>(y));
  });
}

std::vector<std::string> SortedForDisplay(std::vector<std::string> entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const std::string& a, const std::string& b) { return DisplayLess(a, b); });
  return entries;
}

int FindComboIndex(std::string_view search, const std::vector<std::string>& entries) {
  if (entries.empty()) return -1;
  const std::string wanted = qen::TrimBlanks(search);
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (qen::TrimBlanks(entries[i]) == wanted) return static_cast<int>(i);
  return -1;
}

}  // namespace vorna
