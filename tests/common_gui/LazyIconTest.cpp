// Icons made on first use. These tests run offscreen, where no window is
// shown and nothing asks for a window's icon: the pictures are made when the
// icon is first used, once, and every copy of the icon holds them.
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include "LazyIcon.h"
#include "QStringPrinter.h"

namespace {

QImage Filled(int size, QRgb colour) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

TEST(LazyIcon, MakesItsPicturesOnFirstUseOnceAndKeepsThemForEveryCopy) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
  int made = 0;
  const QIcon icon = qen::LazyIcon([&made] {
    ++made;
    QIcon pictures;
    pictures.addPixmap(QPixmap::fromImage(Filled(16, qRgb(200, 0, 0))));
    pictures.addPixmap(QPixmap::fromImage(Filled(32, qRgba(0, 0, 200, 255))));
    return pictures;
  });
  EXPECT_EQ(made, 0) << "nothing asked for the icon yet";
  EXPECT_FALSE(icon.isNull());

  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
  EXPECT_EQ(made, 1);
  EXPECT_EQ(icon.pixmap(16, 16).toImage().pixel(4, 4), qRgb(200, 0, 0));
  EXPECT_EQ(icon.pixmap(32, 32).toImage().pixel(20, 20), qRgb(0, 0, 200));

  const QIcon copy = icon;  // a window keeps a copy of the icon it is given
  EXPECT_EQ(copy.pixmap(32, 32).toImage().pixel(1, 1), qRgb(0, 0, 200));
  EXPECT_EQ(made, 1) << "made once for every copy";
}

}  // namespace
