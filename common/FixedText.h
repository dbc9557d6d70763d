#pragma once
// Fixed-width text fields: filled up with blanks, cut at their width; only the
// blank character (0x20) is trimmed. Widths count characters (one byte each
// on disk), not bytes of UTF-8.
#include <string>
#include <string_view>

namespace qen {

std::string PadField(std::string_view utf8, std::size_t width);  // cut or fill to width
std::string TrimBlanks(std::string_view s);                       // both ends, blanks only
std::string TrimLeftBlanks(std::string_view s);
std::string TrimRightBlanks(std::string_view s);
bool IsBlankField(std::string_view s);                            // empty or only blanks

}  // namespace qen
