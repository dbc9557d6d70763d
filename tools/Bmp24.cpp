/*
 * Writes a 54-byte header and the pixel rows into one string that gets its final size at the
 * start. Header fields and pixels are then stored at computed offsets, and bytes nobody writes
 * stay zero.
 */
#include "Bmp24.h"

#include <cstdint>

namespace qen::assets {
namespace {

// Overwrites bytes in place, lowest first, so out must already reach offset + bytes.
void PutLE(std::string& out, std::size_t offset, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string EncodeBmp24(const QImage& image) {
  // Gives 32 bits to each pixel, which the cast to QRgb below relies on.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const auto width = static_cast<std::uint32_t>(rgb.width());
  const auto height = static_cast<std::uint32_t>(rgb.height());
  // Rounds up to a multiple of four: 5 pixels take 15 bytes and a row of 16.
  const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
  const std::uint32_t headerBytes = 14 + 40;
  const std::uint32_t pixelBytes = rowBytes * height;

  // The zero fill also supplies the row padding and the header fields not set below.
  std::string out(headerBytes + pixelBytes, '\0');
  out[0] = 'B';
  out[1] = 'M';
  PutLE(out, 2, headerBytes + pixelBytes, 4);  // file size
  PutLE(out, 10, headerBytes, 4);              // offset of the pixels
  PutLE(out, 14, 40, 4);                       // BITMAPINFOHEADER size
  PutLE(out, 18, width, 4);
  PutLE(out, 22, height, 4);                   // positive: bottom-up rows
  PutLE(out, 26, 1, 2);                        // planes
  PutLE(out, 28, 24, 2);                       // bits per pixel
  PutLE(out, 30, 0, 4);                        // BI_RGB
  PutLE(out, 34, pixelBytes, 4);
  // 96 / 0.0254 is about 3779.5, rounded up.
  PutLE(out, 38, 3780, 4);                     // 96 dpi in pixels per metre
  PutLE(out, 42, 3780, 4);

  for (std::uint32_t row = 0; row < height; ++row) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(static_cast<int>(height - 1 - row)));
    std::size_t at = headerBytes + static_cast<std::size_t>(row) * rowBytes;
    for (std::uint32_t x = 0; x < width; ++x) {
      out[at++] = static_cast<char>(qBlue(line[x]));
      out[at++] = static_cast<char>(qGreen(line[x]));
      out[at++] = static_cast<char>(qRed(line[x]));
    }
  }
  return out;
}

}  // namespace qen::assets
