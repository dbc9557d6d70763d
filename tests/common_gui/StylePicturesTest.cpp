// The menu bar made while the style's pictures are read without image
// plug-ins: the window gets its one menu bar, with the overflow button's
// picture; a group box frame read with it serves the group boxes painted
// after, and no plug-in is loaded for it; the plug-in folders are as before.
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>

#include <memory>

#include <gtest/gtest.h>

#include "StylePictures.h"
#include "QStringPrinter.h"

namespace {

TEST(MenuBar, IsTheWindowsOwnWithItsOverflowPictureAndLeavesThePluginFoldersAlone) {
  const QStringList folders = QCoreApplication::libraryPaths();
  const QList<QByteArray> formats = QImageReader::supportedImageFormats();
  QMainWindow window;
  QMenuBar* bar = qen::MakeMenuBar(window);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar, window.menuBar());
  const auto* overflow = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
  ASSERT_NE(overflow, nullptr);
  EXPECT_FALSE(overflow->icon().isNull());
  EXPECT_EQ(QCoreApplication::libraryPaths(), folders);
  EXPECT_EQ(QImageReader::supportedImageFormats(), formats) << "every image plug-in is still there";
}

// True when an image format plug-in has been loaded into this process.
bool AnImagePluginIsLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return false;
  return maps.readAll().contains("/imageformats/");
}

// The Fusion style draws a group box's frame from a picture built into the
// toolkit. Read with the menu bar, it serves every group box painted after:
// painting one loads no image plug-in (without it read then, the first group
// box painted would load them all).
TEST(MenuBar, ReadsTheGroupBoxFrameForTheGroupBoxesPaintedAfterWithoutPlugins) {
  if (AnImagePluginIsLoaded()) GTEST_SKIP() << "an image plug-in was loaded before (another test in this process)";
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  ASSERT_NE(fusion, nullptr);
  QMainWindow window;
  window.setStyle(fusion.get());
  const QStringList folders = QCoreApplication::libraryPaths();
  ASSERT_NE(qen::MakeMenuBar(window, {.groupBoxFrame = true}), nullptr);
  EXPECT_EQ(QCoreApplication::libraryPaths(), folders);

  QGroupBox box(QStringLiteral("Mirrowen List"));
  box.setStyle(fusion.get());
  box.resize(200, 120);
  QImage painted(box.size(), QImage::Format_ARGB32_Premultiplied);
  painted.fill(Qt::white);
  box.render(&painted);
  EXPECT_FALSE(AnImagePluginIsLoaded());
  // The frame is drawn: its bottom edge is not the white it was painted on.
  int framed = 0;
  for (int x = 10; x < box.width() - 10; ++x) framed += painted.pixel(x, box.height() - 1) != qRgb(255, 255, 255);
  EXPECT_GT(framed, box.width() / 2);
}

}  // namespace
