// The program's icon: a picture for each size the build draws, each the
// drawing itself at that size as the program draws it for its About box.
#include <QIcon>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "ProgramIcon.h"

namespace {

TEST(ProgramIcon, HoldsTheDrawingAtEachOfItsSizes) {
  const QIcon icon = tarnhold::ProgramIcon();
  const QList<QSize> sizes = icon.availableSizes();
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    ASSERT_TRUE(sizes.contains(QSize(size, size)));
    const QImage shown = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage drawn = tarnhold::ProgramImage(size);
    ASSERT_EQ(shown.size(), drawn.size());
    int largest = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const QRgb u = shown.pixel(x, y), v = drawn.pixel(x, y);
        for (int d : {qAlpha(u) - qAlpha(v), qRed(u) - qRed(v), qGreen(u) - qGreen(v), qBlue(u) - qBlue(v)})
          largest = std::max(largest, std::abs(d));
      }
    }
    EXPECT_LE(largest, 1);
  }
}

}  // namespace
