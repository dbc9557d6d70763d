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
  // The order of DisplayLess, with each entry folded once rather than at
  // every comparison (strings compare their characters as unsigned, as
  // DisplayLess does).
  std::vector<std::string> folded(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    folded[i].resize(entries[i].size());
    std::transform(entries[i].begin(), entries[i].end(), folded[i].begin(),
                   [](char c) { return static_cast<char>(Fold(static_cast<unsigned char>(c))); });
  }
  std::vector<std::size_t> order(entries.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return folded[a] < folded[b]; });
  std::vector<std::string> sorted;
  sorted.reserve(entries.size());
  for (std::size_t i : order) sorted.push_back(std::move(entries[i]));
  return sorted;
}

int FindComboIndex(std::string_view search, const std::vector<std::string>& entries) {
  if (entries.empty()) return -1;
  const std::string wanted = qen::TrimBlanks(search);
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (qen::TrimBlanks(entries[i]) == wanted) return static_cast<int>(i);
  return -1;
}

}  // namespace vorna
