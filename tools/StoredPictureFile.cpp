/*
 * Appends a header and then the pixels to a growing string, all through one little-endian word
 * writer, so the order of the calls is the file layout.
 */
#include "StoredPictureFile.h"

#include <cstdint>

namespace qen::assets {
namespace {

void PutWord(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string EncodeStoredPicture(const QImage& image) {
  if (image.isNull()) return {};
  // Whatever format the caller's image has, each pixel becomes one 32-bit word that can be written
  // as it is.
  const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const auto width = static_cast<std::uint32_t>(pixels.width());
  const auto height = static_cast<std::uint32_t>(pixels.height());
  std::string out = "QPIC";
  // 16 is the four letters plus three words.
  out.reserve(16 + std::size_t{width} * height * 4);
  PutWord(out, width);
  PutWord(out, height);
  PutWord(out, 1);  // premultiplied ARGB words
  for (std::uint32_t y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(static_cast<int>(y)));
    for (std::uint32_t x = 0; x < width; ++x) PutWord(out, line[x]);
  }
  return out;
}

}  // namespace qen::assets
