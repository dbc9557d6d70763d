#pragma once
// The hands Reset Hands puts back: class names by hand (0..9) and slot (0..9).
#include <array>
#include <string_view>

namespace vorna {

// Empty text: the slot stays empty.
const std::array<std::array<std::string_view, 10>, 10>& DefaultHands();

}  // namespace vorna
