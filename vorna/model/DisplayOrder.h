#pragma once
// The order of a sorted drop-down or list, and the look-up that selects an
// entry from a text.
#include <string>
#include <string_view>
#include <vector>

namespace vorna {

// Entries as a sorted drop-down shows them: alphabetical without regard to
// case, equal texts in the order they were added.
std::vector<std::string> SortedForDisplay(std::vector<std::string> entries);
// The order of a sorted drop-down: true when a comes before b.
bool DisplayLess(std::string_view a, std::string_view b);

// 0-based index of the first entry whose text, blanks trimmed, equals the
// trimmed search text (exact, case-sensitive); -1 when none or no entries.
int FindComboIndex(std::string_view search, const std::vector<std::string>& entries);

}  // namespace vorna
