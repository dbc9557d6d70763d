#pragma once
// A Windows icon file (.ico) holding one picture per size, each stored as a
// PNG (as Windows reads them since Vista): the 6-byte header (0, type 1, the
// count), a 16-byte entry per picture (width and height, 0 meaning 256; no
// palette; 1 plane; 32 bits a pixel; the PNG's length and its offset in the
// file), then the PNGs in the order of their entries.
#include <string>
#include <vector>

namespace qen::assets {

struct IconPicture {
  int size = 0;     // 1 to 256 pixels each way
  std::string png;  // the PNG file's bytes
};

// The whole file; empty when there is no picture, a size is out of range or
// a PNG is empty.
std::string EncodeWindowsIcon(const std::vector<IconPicture>& pictures);

}  // namespace qen::assets
