#pragma once
// Ten hands of ten artifact slots. Fields are fixed-width texts (UTF-8 in
// memory, widths in characters), blank-padded and cut at their width.
#include <array>
#include <string>
#include <string_view>

namespace vorna {

inline constexpr int kHandCount = 10;
inline constexpr int kHandSlots = 10;
inline constexpr int kNameWidth = 30;  // class names, display names, image keys

inline constexpr const char* kHandSection = "QEN.QENPlayer";

struct HandSlot {
  std::string Class_Name = std::string(kNameWidth, ' ');  // blank or "None": empty slot
  std::string Key_Name = std::string(kNameWidth, ' ');    // image key; blank when empty

  // A blank class name and the class name "None" both mean an empty slot.
  bool IsEmpty() const;
  bool operator==(const HandSlot&) const = default;
};

// [hand 0..9][slot 0..9]; hand h is shown as "Hand h+1", slot s on button s+1.
using HandTable = std::array<std::array<HandSlot, kHandSlots>, kHandCount>;

void ClearHandTable(HandTable& table);

// "VelithHandOrder[n]" for n = 10 * hand + slot.
std::string HandOrderKey(int n);

// Fills or cuts text to a fixed width (characters).
std::string Field(std::string_view text, std::size_t width);
// The same into an existing field, reusing its storage.
void SetField(std::string& field, std::string_view text, std::size_t width);

}  // namespace vorna
