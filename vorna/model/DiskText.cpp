#include "model/DiskText.h"

#include "Cp1252.h"

namespace vorna {

namespace {
bool IsAscii(std::string_view s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}
}  // namespace

std::string FromDisk(std::string_view bytes) {
  return IsAscii(bytes) ? std::string(bytes) : qen::Cp1252ToUtf8(bytes);
}

std::string ToDisk(std::string_view utf8) { return IsAscii(utf8) ? std::string(utf8) : qen::Utf8ToCp1252Lossy(utf8); }

}  // namespace vorna
