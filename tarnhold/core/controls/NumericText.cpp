/*
 * Filters what goes into a numeric box one character at a time, with no regard to order or count,
 * so text such as "1.2.3" gets through and is refused only by ParseNumericText.
 */
#include "NumericText.h"

#include <cstddef>

namespace tarnhold {

bool IsNumericKey(char32_t ch) { return (ch >= U'0' && ch <= U'9') || ch == U'.' || ch == U'\b'; }

std::string FilterNumericText(const std::string& text) {
  std::string out;
  for (char c : text) {
    if ((c >= '0' && c <= '9') || c == '.') out += c;
  }
  return out;
}

std::optional<long long> ParseNumericText(const std::string& text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  // Far beyond any 16-bit value, so the sum cannot overflow.
  constexpr long long kCap = 1000000000LL;
  long long whole = 0;
  std::size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
    // Past the cap, digits are counted but no longer added, so a very long number gives some large
    // value, not nullopt.
    if (whole < kCap) whole = whole * 10 + (text[i] - '0');
  }
  std::string fraction;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) fraction += text[i];
  }
  if (i != text.size() || digits + fraction.size() == 0) return std::nullopt;

  bool up = false;
  if (!fraction.empty()) {
    if (fraction[0] > '5') {
      up = true;
    } else if (fraction[0] == '5') {
      // "2.51" is over the half and gives 3; "2.50" is exact and stays at the even 2. The sign is
      // applied afterwards, so "-3.5" gives -4.
      const bool exactHalf = fraction.find_first_not_of('0', 1) == std::string::npos;
      up = !exactHalf || (whole % 2 == 1);
    }
  }
  if (up) ++whole;
  return negative ? -whole : whole;
}

}  // namespace tarnhold
