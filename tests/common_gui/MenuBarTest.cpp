// The menu bar made without image plug-ins: the window gets its one menu bar,
// with the overflow button's picture, and the plug-in folders are as before.
#include <QCoreApplication>
#include <QImageReader>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include "MenuBar.h"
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

}  // namespace
