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

// The drawing of an SVG file on a square of light grey (192, 192, 192), so
// the program's mask colour shows wherever the drawing leaves a gap. Null
// when the file is not a readable SVG.
QImage RenderSvgOnGrey(const QString& svgPath, int size);

}  // namespace qen::assets
