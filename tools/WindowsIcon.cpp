/*
 * Checks all pictures first, then writes header, entries and PNG data in one pass each, so a
 * refused list gives no partial file.
 */
#include "WindowsIcon.h"

#include <cstdint>

namespace qen::assets {

namespace {

void Put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

}  // namespace

std::string EncodeWindowsIcon(const std::vector<IconPicture>& pictures) {
  // The count is stored in 16 bits.
  if (pictures.empty() || pictures.size() > 0xFFFF) return {};
  for (const IconPicture& picture : pictures) {
    if (picture.size < 1 || picture.size > 256 || picture.png.empty()) return {};
  }
  std::string out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(pictures.size()));
  // The first PNG follows the header and all entries: with two pictures it starts at 6 + 32 = 38.
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * pictures.size());
  for (const IconPicture& picture : pictures) {
    // 256 does not fit in one byte and is written as 0.
    const char side = static_cast<char>(picture.size == 256 ? 0 : picture.size);
    out += side;
    out += side;
    out += '\0';  // no palette
    out += '\0';
    Put16(out, 1);   // planes
    Put16(out, 32);  // bits a pixel
    Put32(out, static_cast<std::uint32_t>(picture.png.size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(picture.png.size());
  }
  for (const IconPicture& picture : pictures) out += picture.png;
  return out;
}

}  // namespace qen::assets
