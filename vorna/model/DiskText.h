#pragma once
// Text between files (Windows-1252) and memory (UTF-8); plain ASCII, the
// usual case, passes unchanged.
#include <string>
#include <string_view>

namespace vorna {

std::string FromDisk(std::string_view bytes);
std::string ToDisk(std::string_view utf8);

}  // namespace vorna
