// Stored pictures: what the asset tool writes is read back pixel for pixel,
// premultiplied as the screen takes it, and bytes that are not a whole stored
// picture read as no picture.
#include <QImage>
#include <gtest/gtest.h>

#include <string>

#include "StoredPicture.h"
#include "StoredPictureFile.h"

namespace {

using qen::ReadStoredPicture;
using qen::assets::EncodeStoredPicture;

// Colours and soft edges: every pixel differs, alpha from clear to opaque.
QImage Gradient(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgba(50 * x, 90 * y, 255 - 20 * x, 255 * x / (width - 1)));
  return image;
}

QImage Read(const std::string& bytes) { return ReadStoredPicture(QByteArrayView(bytes.data(), qsizetype(bytes.size()))); }

void PutWord(std::string& bytes, std::size_t at, quint32 value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

TEST(StoredPicture, ReadsBackWhatTheToolWrotePixelForPixel) {
  const QImage source = Gradient(5, 3);
  const std::string bytes = EncodeStoredPicture(source);
  ASSERT_EQ(bytes.size(), 16u + 5 * 3 * 4);
  EXPECT_EQ(bytes.substr(0, 4), "QPIC");
  const QImage premultiplied = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Little-endian words: blue, green, red, alpha of the first pixel.
  const QRgb first = premultiplied.pixel(0, 0);
  EXPECT_EQ(bytes.substr(16, 4),
            std::string({char(qBlue(first)), char(qGreen(first)), char(qRed(first)), char(qAlpha(first))}));

  const QImage read = Read(bytes);
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(read.format(), QImage::Format_ARGB32_Premultiplied);
  EXPECT_EQ(read, premultiplied);
  EXPECT_TRUE(EncodeStoredPicture(QImage()).empty());
}

TEST(StoredPicture, BytesThatAreNotAWholePictureReadAsNothing) {
  const std::string whole = EncodeStoredPicture(Gradient(4, 2));
  ASSERT_FALSE(Read(whole).isNull());
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string wrongMark = whole, otherKind = whole, noWidth = whole, noHeight = whole, tooWide = whole;
  wrongMark[0] = 'B';
  PutWord(otherKind, 12, 2);
  PutWord(noWidth, 4, 0);
  PutWord(noHeight, 8, 0);
  PutWord(tooWide, 4, 5000);
  const Case cases[] = {
      {"nothing", ""},
      {"the header alone", whole.substr(0, 16)},
      {"a mark that is not QPIC", wrongMark},
      {"another kind", otherKind},
      {"no width", noWidth},
      {"no height", noHeight},
      {"wider than 4096", tooWide},
      {"a byte short", whole.substr(0, whole.size() - 1)},
      {"a byte over", whole + "x"},
  };
  for (const Case& c : cases) EXPECT_TRUE(Read(c.bytes).isNull()) << c.what;
}

}  // namespace
