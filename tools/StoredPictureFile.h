#pragma once
// Pictures stored in the form the screen takes them, which a program copies
// out of its resources without decoding anything (qen::StoredPicture in
// common/ui reads them): a 16-byte header ("QPIC", then the width, the
// height and the kind 1, each a 32-bit little-endian number), then the rows
// top-down, each pixel a 32-bit little-endian premultiplied ARGB word (alpha
// in the top byte).
#include <QImage>
#include <string>

namespace qen::assets {

// The whole file; empty for a null picture.
std::string EncodeStoredPicture(const QImage& image);

}  // namespace qen::assets
