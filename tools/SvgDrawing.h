#pragma once
// The build's SVG renderer: draws the hand-made SVG drawings into square
// pictures, the form in which the programs carry them.
#include <QImage>
#include <QString>
#include <string>

namespace qen::assets {

// Light grey (192, 192, 192): the background of every artifact picture, which
// the program shows as transparent.
inline constexpr QRgb kPictureGrey = 0xFFC0C0C0;

// The drawing of an SVG file, antialiased, scaled to size x size pixels over
// the given background. An opaque background gives an opaque picture
// (Format_RGB32); a transparent one keeps the drawing's own transparency
// (Format_ARGB32_Premultiplied). Null when the file is not a readable SVG or
// the size is not positive.
QImage RenderSvg(const QString& svgPath, int size, QRgb background);

// The drawing on a square of light grey, so the program's mask colour shows
// wherever the drawing leaves a gap.
QImage RenderSvgOnGrey(const QString& svgPath, int size);

// The picture as the bytes of a PNG file; empty when it cannot be encoded.
std::string EncodePng(const QImage& image);

}  // namespace qen::assets
