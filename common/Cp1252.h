#pragma once
// Windows-1252 <-> UTF-8. Files on disk hold single-byte Windows-1252 text;
// text in memory is UTF-8.
#include <string>
#include <string_view>

namespace qen {

// Every byte maps to a character; the five bytes Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value, so a
// round trip through UTF-8 gives back the same bytes.
std::string Cp1252ToUtf8(std::string_view bytes);

// False when some character has no Windows-1252 byte (out is then filled with
// '?' in its place) or the input is not valid UTF-8.
bool Utf8ToCp1252(std::string_view utf8, std::string& out);
std::string Utf8ToCp1252Lossy(std::string_view utf8);

// True when every character of the UTF-8 text has a Windows-1252 byte.
bool FitsCp1252(std::string_view utf8);

// Number of characters (code points) in UTF-8 text; invalid bytes count one each.
std::size_t Utf8Length(std::string_view utf8);

// The first n characters of UTF-8 text.
std::string Utf8Left(std::string_view utf8, std::size_t n);

}  // namespace qen
