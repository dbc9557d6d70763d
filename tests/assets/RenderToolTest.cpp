// qen_make_assets render: draws an SVG drawing into a PNG picture (or, on
// grey, a 24-bit bitmap, or a stored picture) of the asked size, over the mask
// grey or over transparency, and refuses what it cannot draw without leaving a
// file behind; icon: the drawing at several sizes in a Windows icon file.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

#include <string>

#include "StoredPicture.h"
#include "SvgDrawing.h"
#include "TempDir.h"

namespace {

// A red disc in the middle of an otherwise empty square.
const char kDisc[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">"
    "<circle cx=\"50\" cy=\"50\" r=\"30\" fill=\"#FF0000\"/></svg>";

struct ToolRun {
  int exitCode = -1;
  std::string errors;
};

ToolRun MakeAssets(const QStringList& arguments) {
  QProcess process;
  process.start(QEN_MAKE_ASSETS, arguments);
  ToolRun run;
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) return run;
  run.exitCode = process.exitCode();
  run.errors = process.readAllStandardError().toStdString();
  return run;
}

class RenderTool : public ::testing::Test {
 protected:
  void SetUp() override { dir_.Write("disc.svg", kDisc); }
  QString File(const std::string& name) const { return QString::fromStdString(dir_.File(name)); }
  qen::test::TempDir dir_;
};

TEST_F(RenderTool, OnGreyDrawsAnOpaquePictureWithTheMaskGreyAroundTheDrawing) {
  const ToolRun run = MakeAssets({"render", File("disc.svg"), File("out/disc.png"), "40", "on-grey"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  QImage image;
  ASSERT_TRUE(image.load(File("out/disc.png"), "PNG"));
  EXPECT_EQ(image.size(), QSize(40, 40));
  EXPECT_FALSE(image.hasAlphaChannel());
  EXPECT_EQ(image.pixel(0, 0), qRgb(192, 192, 192));
  EXPECT_EQ(image.pixel(39, 39), qRgb(192, 192, 192));
  EXPECT_EQ(image.pixel(20, 20), qRgb(255, 0, 0));
}

// A name ending in .bmp gives an uncompressed 24-bit bitmap with the very
// pixels of the PNG; a bitmap has no transparency, so it must be on grey.
TEST_F(RenderTool, OnGreyBitmapHoldsThePixelsOfThePng) {
  ASSERT_EQ(MakeAssets({"render", File("disc.svg"), File("disc.png"), "40", "on-grey"}).exitCode, 0);
  const ToolRun run = MakeAssets({"render", File("disc.svg"), File("out/disc.bmp"), "40", "on-grey"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  QFile file(File("out/disc.bmp"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  ASSERT_GE(bytes.size(), 54);
  EXPECT_TRUE(bytes.startsWith("BM"));
  EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24u) << "bits per pixel";
  EXPECT_EQ(bytes[30], 0) << "no compression";
  QImage bitmap, png;
  ASSERT_TRUE(bitmap.load(File("out/disc.bmp"), "BMP"));
  ASSERT_TRUE(png.load(File("disc.png"), "PNG"));
  EXPECT_EQ(bitmap.convertToFormat(QImage::Format_RGB32), png.convertToFormat(QImage::Format_RGB32));

  const ToolRun transparent = MakeAssets({"render", File("disc.svg"), File("clear.bmp"), "40"});
  EXPECT_EQ(transparent.exitCode, 1);
  EXPECT_NE(transparent.errors.find("on-grey"), std::string::npos) << transparent.errors;
  EXPECT_FALSE(QFile::exists(File("clear.bmp")));
}

TEST_F(RenderTool, WithoutGreyKeepsTheDrawingsTransparency) {
  const ToolRun run = MakeAssets({"render", File("disc.svg"), File("disc.png"), "16"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  QImage image;
  ASSERT_TRUE(image.load(File("disc.png"), "PNG"));
  EXPECT_EQ(image.size(), QSize(16, 16));
  ASSERT_TRUE(image.hasAlphaChannel());
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(qAlpha(argb.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(argb.pixel(15, 0)), 0);
  EXPECT_EQ(argb.pixel(8, 8), qRgba(255, 0, 0, 255));
}

// A name ending in .argb gives a stored picture: the drawing's own pixels,
// its transparency kept, read back without a decoder.
TEST_F(RenderTool, StoredPictureHoldsTheDrawingsPixels) {
  const ToolRun run = MakeAssets({"render", File("disc.svg"), File("out/disc.argb"), "16"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  QFile file(File("out/disc.argb"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QImage stored = qen::ReadStoredPicture(file.readAll());
  ASSERT_EQ(stored.size(), QSize(16, 16));
  EXPECT_EQ(stored, qen::assets::RenderSvg(File("disc.svg"), 16, 0x00000000));
  EXPECT_EQ(qAlpha(stored.pixel(0, 0)), 0);
  EXPECT_EQ(stored.pixel(8, 8), qRgba(255, 0, 0, 255));
}

TEST_F(RenderTool, RefusesWhatItCannotDrawAndWritesNothing) {
  dir_.Write("broken.svg", "<svg this is not a drawing");
  struct Case {
    const char* drawing;
    const char* size;
    const char* extra;
    const char* message;
  };
  const Case cases[] = {
      {"disc.svg", "0", nullptr, "is not a picture size"},
      {"disc.svg", "-16", nullptr, "is not a picture size"},
      {"disc.svg", "big", "on-grey", "is not a picture size"},
      {"disc.svg", "5000", nullptr, "is not a picture size"},
      {"broken.svg", "64", "on-grey", "not a readable SVG drawing"},
      {"missing.svg", "64", nullptr, "not a readable SVG drawing"},
      {"disc.svg", "64", "on-blue", "usage:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.drawing) + " " + c.size + " " + (c.extra ? c.extra : ""));
    QStringList arguments = {"render", File(c.drawing), File("out.png"), c.size};
    if (c.extra) arguments << c.extra;
    const ToolRun run = MakeAssets(arguments);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    EXPECT_FALSE(QFile::exists(File("out.png")));
  }
}

// "icon": a Windows icon file holding the drawing at each size asked for,
// each picture a PNG that its entry names by size, length and place.
TEST_F(RenderTool, IconHoldsTheDrawingAtEachSize) {
  const ToolRun run = MakeAssets({"icon", File("disc.svg"), File("out/disc.ico"), "16", "48", "256"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  QFile file(File("out/disc.ico"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  const auto u8 = [&](qsizetype at) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])); };
  const auto u16 = [&](qsizetype at) { return u8(at) | u8(at + 1) << 8; };
  const auto u32 = [&](qsizetype at) { return u16(at) | u16(at + 2) << 16; };
  ASSERT_GE(bytes.size(), 6 + 3 * 16);
  EXPECT_EQ(u16(0), 0u);
  EXPECT_EQ(u16(2), 1u);  // an icon, not a cursor
  ASSERT_EQ(u16(4), 3u);
  qsizetype end = 6 + 3 * 16;
  const int sizes[] = {16, 48, 256};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(sizes[i]);
    const qsizetype entry = 6 + 16 * i;
    EXPECT_EQ(u8(entry), static_cast<unsigned>(sizes[i] % 256));
    EXPECT_EQ(u8(entry + 1), static_cast<unsigned>(sizes[i] % 256));
    EXPECT_EQ(u16(entry + 4), 1u);
    EXPECT_EQ(u16(entry + 6), 32u);
    const qsizetype length = u32(entry + 8), offset = u32(entry + 12);
    EXPECT_EQ(offset, end);  // the pictures follow each other, none overlaps
    ASSERT_LE(offset + length, bytes.size());
    end = offset + length;
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(bytes.mid(offset, length), "PNG"));
    EXPECT_EQ(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied),
              qen::assets::RenderSvg(File("disc.svg"), sizes[i], 0x00000000));
  }
  EXPECT_EQ(end, bytes.size());
}

TEST_F(RenderTool, IconRefusesSizesOutsideOneTo256AndWritesNothing) {
  for (const char* size : {"0", "257", "x"}) {
    SCOPED_TRACE(size);
    const ToolRun run = MakeAssets({"icon", File("disc.svg"), File("disc.ico"), "16", size});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("is not an icon size from 1 to 256"), std::string::npos) << run.errors;
    EXPECT_FALSE(QFile::exists(File("disc.ico")));
  }
  const ToolRun none = MakeAssets({"icon", File("disc.svg"), File("disc.ico")});
  EXPECT_NE(none.errors.find("usage:"), std::string::npos) << none.errors;
  EXPECT_FALSE(QFile::exists(File("disc.ico")));
}

}  // namespace
