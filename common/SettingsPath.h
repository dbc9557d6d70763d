#pragma once
// A folder path in the programs' own settings files and saved records, which
// hold Windows-1252 text in double quotes or fixed-width fields. A path they
// can hold is stored as it is, byte for byte. Any other path (characters
// outside Windows-1252, a double quote, a control character) is stored as
// the marker "?utf8?" followed by its UTF-8 bytes, those outside the
// printable ASCII letters and signs, '%' and '"' written as %XX (hex, upper
// case): "/home/user/игра/" is "?utf8?/home/user/%D0%B8%D0%B3%D1%80%D0%B0/".
// No Windows path can begin with '?', and the form is plain ASCII, so every
// platform reads it back exactly.
#include <string>
#include <string_view>

namespace qen {

inline constexpr std::string_view kSettingsPathMarker = "?utf8?";

// The UTF-8 text to store for a UTF-8 path (its Windows-1252 form is what
// goes to the file).
std::string PathForSettings(std::string_view path);

// The UTF-8 path a stored text (already turned into UTF-8) stands for.
std::string PathFromSettings(std::string_view stored);

}  // namespace qen
