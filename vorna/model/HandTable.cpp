/*
 * Clears hands, names their configuration keys and fits text to fixed-width fields, whose padding
 * must be trimmed before a class name is compared.
 */
#include "model/HandTable.h"

#include "FixedText.h"

namespace vorna {

bool HandSlot::IsEmpty() const {
  const std::string name = qen::TrimBlanks(Class_Name);
  return name.empty() || name == "None";
}

void ClearHandTable(HandTable& table) {
  for (auto& hand : table)
    for (auto& slot : hand) slot = HandSlot{};
}

std::string HandOrderKey(int n) { return "VelithHandOrder[" + std::to_string(n) + "]"; }

void SetField(std::string& field, std::string_view text, std::size_t width) {
  for (const char c : text) {
    // A byte from 0x80 up belongs to a multi-byte UTF-8 character, so bytes no longer equal
    // characters and a byte cut could split one.
    if (static_cast<unsigned char>(c) >= 0x80) {
      field = qen::PadField(text, width);
      return;
    }
  }
  field.assign(text.substr(0, width));
  field.resize(width, ' ');
}

std::string Field(std::string_view text, std::size_t width) {
  // Plain ASCII (the usual case) counts one character a byte.
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return qen::PadField(text, width);
  // For width 5, "abc" gains two blanks and "abcdefg" becomes "abcde".
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace vorna
