// The pictures built into VORNA: every artifact key draws a distinct 64 x 64
// picture with the grey made transparent, each built-in picture is what its
// SVG drawing shows today, and bitmaps from disk are masked the same way.
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "ArtworkLibrary.h"
#include "Bmp24.h"
#include "SvgDrawing.h"
#include "TempDir.h"

namespace {

using vorna::ui::BuiltInArtifactKeys;
using vorna::ui::BuiltInArtifactPicture;

const QString kArtworkSource = QStringLiteral(QEN_ARTWORK_SOURCE_DIR);

const QStringList kBuiltInKeys = {
    "k_Absorb",        "k_AirPulse",  "k_AuraofUnraveling", "k_Balefire",       "k_Champion",
    "k_Whirlwind",     "k_Decay",     "k_Disguise",         "k_DistantEye",     "k_EarthTremor",
    "k_WaterShield",   "k_SpiritShield", "k_EarthShield",    "k_FireShield",     "k_AirShield",
    "k_Fireball",      "k_Fork",      "k_Freeze",           "k_Guardian",       "k_Heal",
    "k_ExplosiveWard", "k_Levitate",  "k_ChainLightning",   "k_LightSphere",    "k_Minion",
    "k_PersonalIllusion", "k_Reflect", "k_Unravel",         "k_Seal",           "k_Seeker",
    "k_PersonalShield", "k_Shift"};

// The largest difference of any channel of any pixel, compared premultiplied
// (how the pixels show); -1 when the sizes differ.
int LargestDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  const QImage p = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage q = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  int largest = 0;
  for (int y = 0; y < p.height(); ++y) {
    for (int x = 0; x < p.width(); ++x) {
      const QRgb u = p.pixel(x, y), v = q.pixel(x, y);
      for (int d : {qAlpha(u) - qAlpha(v), qRed(u) - qRed(v), qGreen(u) - qGreen(v), qBlue(u) - qBlue(v)}) {
        largest = std::max(largest, std::abs(d));
      }
    }
  }
  return largest;
}

int OpaquePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) == 255;
  return count;
}

// Pixels that a viewer tells apart: transparency differs, or some colour
// channel differs by more than a faint shade.
int VisiblyDifferentPixels(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      const bool pShown = qAlpha(p) != 0, qShown = qAlpha(q) != 0;
      if (pShown != qShown) {
        ++count;
      } else if (pShown && (std::abs(qRed(p) - qRed(q)) > 40 || std::abs(qGreen(p) - qGreen(q)) > 40 ||
                            std::abs(qBlue(p) - qBlue(q)) > 40)) {
        ++count;
      }
    }
  }
  return count;
}

void ExpectArtifactPicture(const QPixmap& pixmap, const QString& what) {
  SCOPED_TRACE(what.toStdString());
  ASSERT_FALSE(pixmap.isNull());
  EXPECT_EQ(pixmap.size(), QSize(64, 64));
  const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  for (const QPoint corner : {QPoint(0, 0), QPoint(63, 0), QPoint(0, 63), QPoint(63, 63)}) {
    EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << "corner " << corner.x() << "," << corner.y();
  }
  // A drawing, not an empty square: a fair part of the picture shows.
  EXPECT_GT(OpaquePixels(image), 64 * 64 / 5);
}

TEST(BuiltInArtifactPictures, KeysAreTheThirtyTwoOfTheImageListInOrder) {
  EXPECT_EQ(BuiltInArtifactKeys(), kBuiltInKeys);
}

TEST(BuiltInArtifactPictures, EveryKeyDrawsA64By64PictureWithTransparentCorners) {
  for (const QString& key : kBuiltInKeys) ExpectArtifactPicture(BuiltInArtifactPicture(key), key);
}

// The compiled-in pictures are the drawings as they stand: a changed SVG that
// did not reach the program, a wrong background or a lost mask shows here.
TEST(BuiltInArtifactPictures, MatchAFreshDrawingOfTheirSvgMasked) {
  std::vector<std::pair<QString, QPixmap>> pictures;
  for (const QString& key : kBuiltInKeys) {
    pictures.emplace_back(kArtworkSource + "/artifacts/" + key + ".svg", BuiltInArtifactPicture(key));
  }
  pictures.emplace_back(kArtworkSource + "/Other.svg", vorna::ui::PlaceholderPicture());
  for (const auto& [drawing, picture] : pictures) {
    SCOPED_TRACE(drawing.toStdString());
    const QImage fresh = qen::assets::RenderSvgOnGrey(drawing, 64);
    ASSERT_FALSE(fresh.isNull());
    const QImage expected = vorna::ui::MaskTransparentGrey(fresh);
    const QImage shown = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), QSize(64, 64));
    int different = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) different += shown.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(different, 0);
  }
}

TEST(BuiltInArtifactPictures, AllPicturesDifferPairwise) {
  std::vector<QImage> images;
  for (const QString& key : kBuiltInKeys) {
    images.push_back(BuiltInArtifactPicture(key).toImage().convertToFormat(QImage::Format_ARGB32));
  }
  images.push_back(vorna::ui::PlaceholderPicture().toImage().convertToFormat(QImage::Format_ARGB32));
  QStringList names = kBuiltInKeys;
  names << "placeholder";
  // Each pair differs in at least a quarter of its pixels: told apart at a glance.
  for (std::size_t i = 0; i < images.size(); ++i) {
    for (std::size_t j = i + 1; j < images.size(); ++j) {
      EXPECT_GT(VisiblyDifferentPixels(images[i], images[j]), 64 * 64 / 4)
          << names[int(i)].toStdString() << " and " << names[int(j)].toStdString() << " look alike";
    }
  }
}

TEST(BuiltInArtifactPictures, KeysWithoutBuiltInPictureGiveNullPixmap) {
  for (const QString& key : {QString(), QString("k_Dart"), QString("k_fireball"), QString("k_Fireball "),
                             QString("Fireball"), QString("k_Fireball.svg"), QString("../app/vorna"),
                             QString("../artifacts/k_Fireball")}) {
    EXPECT_TRUE(BuiltInArtifactPicture(key).isNull()) << key.toStdString();
  }
}

TEST(ProgramArtwork, PlaceholderIconAndAboutPictureAreDrawn) {
  ExpectArtifactPicture(vorna::ui::PlaceholderPicture(), "placeholder");

  const QIcon icon = vorna::ui::VornaIcon();
  ASSERT_FALSE(icon.isNull());
  // Every size is drawn for itself from the drawing, not scaled from another.
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
    const QImage fresh = qen::assets::RenderSvg(kArtworkSource + "/vorna.svg", size, 0x00000000);
    ASSERT_FALSE(fresh.isNull());
    // Stored as the screen takes it: the very pixels of the drawing.
    EXPECT_EQ(LargestDifference(icon.pixmap(size, size).toImage(), fresh), 0);
  }
  const QImage big = icon.pixmap(64, 64).toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(qAlpha(big.pixel(0, 0)), 0);  // a round badge: the corners stay clear
  EXPECT_EQ(qAlpha(big.pixel(32, 32)), 255);

  const QPixmap about = vorna::ui::AboutPicture();
  ASSERT_FALSE(about.isNull());
  EXPECT_EQ(about.size(), QSize(64, 64));
  EXPECT_EQ(OpaquePixels(about.toImage().convertToFormat(QImage::Format_ARGB32)), 64 * 64);
  EXPECT_EQ(LargestDifference(about.toImage(), qen::assets::RenderSvg(kArtworkSource + "/about.svg", 64, 0x00000000)),
            0);
}

TEST(MaskTransparentGrey, OnlyExactLightGreyBecomesTransparent) {
  struct Case {
    QRgb pixel;
    int alpha;
  };
  const Case cases[] = {
      {qRgb(192, 192, 192), 0},      {qRgb(192, 192, 191), 255}, {qRgb(193, 192, 192), 255},
      {qRgb(0, 0, 0), 255},          {qRgb(255, 255, 255), 255}, {qRgb(128, 128, 128), 255},
      {qRgba(10, 20, 30, 0), 0},     {qRgba(192, 192, 192, 80), 0}, {qRgba(200, 10, 10, 80), 255},
  };
  QImage image(int(std::size(cases)), 1, QImage::Format_ARGB32);
  for (int i = 0; i < int(std::size(cases)); ++i) image.setPixel(i, 0, cases[i].pixel);
  const QImage masked = vorna::ui::MaskTransparentGrey(image);
  for (int i = 0; i < int(std::size(cases)); ++i) {
    EXPECT_EQ(qAlpha(masked.pixel(i, 0)), cases[i].alpha) << "case " << i;
    if (cases[i].alpha == 255) {
      EXPECT_EQ(masked.pixel(i, 0) & 0xFFFFFF, cases[i].pixel & 0xFFFFFF) << "case " << i;
    }
  }
}

TEST(LoadMaskedBitmap, MasksTheGreyAndScalesTo64) {
  qen::test::TempDir dir;
  // A 32 x 32 bitmap: grey left half, red right half.
  QImage source(32, 32, QImage::Format_RGB32);
  source.fill(qRgb(192, 192, 192));
  for (int y = 0; y < 32; ++y)
    for (int x = 16; x < 32; ++x) source.setPixel(x, y, qRgb(200, 0, 0));
  dir.Write("Half.bmp", qen::assets::EncodeBmp24(source));

  const QPixmap pixmap = vorna::ui::LoadMaskedBitmap(QString::fromStdString(dir.File("Half.bmp")));
  ASSERT_FALSE(pixmap.isNull());
  ASSERT_EQ(pixmap.size(), QSize(64, 64));
  const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(image.pixel(31, 40)), 0);
  EXPECT_EQ(image.pixel(32, 40), qRgb(200, 0, 0));
  EXPECT_EQ(image.pixel(63, 63), qRgb(200, 0, 0));
  EXPECT_EQ(OpaquePixels(image), 32 * 64);
}

TEST(LoadMaskedBitmap, UnreadableFilesGiveNullPixmap) {
  qen::test::TempDir dir;
  dir.Write("Broken.bmp", "BM this is not a bitmap");
  dir.Write("Empty.bmp", "");
  for (const char* name : {"Missing.bmp", "Broken.bmp", "Empty.bmp"}) {
    EXPECT_TRUE(vorna::ui::LoadMaskedBitmap(QString::fromStdString(dir.File(name))).isNull()) << name;
  }
  EXPECT_TRUE(vorna::ui::LoadMaskedBitmap(QString()).isNull());
}

}  // namespace
