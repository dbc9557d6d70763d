#pragma once
// Uncompressed 24-bit Windows bitmaps, the form the program's Images folder
// holds.
#include <QImage>
#include <string>

namespace qen::assets {

// The whole file: BITMAPFILEHEADER, BITMAPINFOHEADER (24 bits, no
// compression, 96 dots per inch), then the rows bottom-up in blue, green, red
// order, each padded to a multiple of four bytes. Alpha is dropped.
std::string EncodeBmp24(const QImage& image);

}  // namespace qen::assets
