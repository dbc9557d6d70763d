#pragma once
// The kinds of binding a key can carry. A value's number is its position in
// the bind-type drop-down and the number written into a ConfigFile.
#include <cstdint>
#include <optional>
#include <string_view>

namespace vorna {

enum class BindType : std::int16_t {
  None = 0,
  Action = 1,
  SelectHand = 2,
  UseSpecifiedVelith = 3,
  Talk = 4,
  Select = 5,
};

inline constexpr int kBindTypeCount = 6;

// "None", "Action", "SelectHand", "UseSpecifiedVelith", "Talk", "Select".
std::string_view BindTypeWord(BindType type);
// The type whose word equals the text exactly; nullopt for any other text.
std::optional<BindType> BindTypeFromWord(std::string_view word);
// The type with the given number, nullopt outside 0 to 5.
std::optional<BindType> BindTypeFromNumber(long long number);

}  // namespace vorna
