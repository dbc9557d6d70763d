#pragma once
// The 32 pictures built into the program, in the order imlArtifacts starts
// with them: image key and class name (the picture's Tag).
#include <array>
#include <string_view>

namespace vorna {

struct BuiltInImage {
  std::string_view Key;        // e.g. "k_Fireball"
  std::string_view ClassName;  // e.g. "VelithInvFireball"
};

inline constexpr int kBuiltInImageCount = 32;
const std::array<BuiltInImage, kBuiltInImageCount>& BuiltInImages();

}  // namespace vorna
