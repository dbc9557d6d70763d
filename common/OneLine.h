#pragma once
// One value, one line: CR and LF end a line of a profile file and a NUL ends
// the text the platform's profile functions give back, so a value holding
// one of them could add sections or keys, or lose its end. Everything typed,
// pasted or loaded goes through these before it can reach a profile file.
#include <string>
#include <string_view>

namespace qen {

// True when text holds CR, LF or NUL.
bool HoldsLineBreak(std::string_view text);

// text without its CR, LF and NUL characters (what a one-line box keeps of a
// pasted text).
std::string WithoutLineBreaks(std::string_view text);

// text up to its first CR, LF or NUL: the last guard before a profile write,
// so a value can never reach a second line.
std::string_view FirstLine(std::string_view text);

}  // namespace qen
