#pragma once
// The numeric boxes: which keys they take, and how their text becomes a number.
#include <optional>
#include <string>

namespace tarnhold {

// A typed character passes only if it is a digit, the period or Backspace.
bool IsNumericKey(char32_t ch);

// Pasted text keeps only the characters the key filter lets through.
std::string FilterNumericText(const std::string& text);

// The box's text as a number, a fractional value rounded to the nearest whole
// number with halves going to the even neighbour ("2.5" -> 2, "3.5" -> 4).
// An optional leading minus is read too (a value put in by the program can be
// negative). nullopt for text that is no number (empty, "." alone, "1.2.3").
std::optional<long long> ParseNumericText(const std::string& text);

}  // namespace tarnhold
