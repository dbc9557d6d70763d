#pragma once
// A folder path in the programs' own settings files and saved records, which
// hold Windows-1252 text in double quotes or fixed-width fields. A path they
// can hold is stored as it is, byte for byte. Any other path (characters
// outside Windows-1252, a double quote, a control character) is stored as
// the marker "?utf8?" followed by its UTF-8 bytes as they are, only ASCII
// control characters, '"' and '%' written as %XX (hex, upper case), so a
// Cyrillic letter takes its two bytes. In memory the stored form is those
// bytes read as Windows-1252 (which gives every byte a character), so the
// writers' conversion to Windows-1252 puts exactly these bytes in the file
// and a field's width counts them.
// No Windows path can begin with '?', and no raw byte of the form is '"',
// CR, LF or NUL, so every platform reads it back exactly. The reader also
// takes the form of earlier versions, which wrote every byte outside
// printable ASCII as %XX. A NUL in a damaged file ends the path it reads.
#include <string>
#include <string_view>

namespace qen {

inline constexpr std::string_view kSettingsPathMarker = "?utf8?";

// The UTF-8 text to store for a UTF-8 path (its Windows-1252 form is what
// goes to the file).
std::string PathForSettings(std::string_view path);

// The UTF-8 path a stored text (already turned into UTF-8) stands for.
std::string PathFromSettings(std::string_view stored);

// The number of bytes (Windows-1252 characters) the stored form of path
// takes in a file: what a fixed-width field must hold.
std::size_t StoredPathLength(std::string_view path);

}  // namespace qen
