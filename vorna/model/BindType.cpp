#include "model/BindType.h"

#include <array>

namespace vorna {

namespace {
constexpr std::array<std::string_view, kBindTypeCount> kWords = {
    "None", "Action", "SelectHand", "UseSpecifiedVelith", "Talk", "Select"};
}

std::string_view BindTypeWord(BindType type) {
  const auto i = static_cast<int>(type);
  if (i < 0 || i >= kBindTypeCount) return {};
  return kWords[static_cast<std::size_t>(i)];
}

std::optional<BindType> BindTypeFromWord(std::string_view word) {
  for (int i = 0; i < kBindTypeCount; ++i)
    if (kWords[static_cast<std::size_t>(i)] == word) return static_cast<BindType>(i);
  return std::nullopt;
}

std::optional<BindType> BindTypeFromNumber(long long number) {
  if (number < 0 || number >= kBindTypeCount) return std::nullopt;
  return static_cast<BindType>(number);
}

}  // namespace vorna
