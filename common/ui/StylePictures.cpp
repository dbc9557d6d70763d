#include "StylePictures.h"

#include <QCoreApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>

namespace qen {

QMenuBar* MakeMenuBar(QMainWindow& window, StylePictures alsoRead) {
  // The application's style may come from a plug-in: it is made, if it was
  // not yet, while the folders are there.
  QStyle* style = window.style();
  const QStringList folders = QCoreApplication::libraryPaths();
  QCoreApplication::setLibraryPaths({});
  QMenuBar* bar = window.menuBar();
  if (alsoRead.groupBoxFrame) {
    // A frame drawn once off screen: a style that draws it from a picture
    // reads that picture now.
    QImage scratch(32, 32, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    QPainter painter(&scratch);
    QStyleOptionFrame frame;
    frame.initFrom(&window);
    frame.rect = scratch.rect();
    style->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, nullptr);
  }
  QCoreApplication::setLibraryPaths(folders);
  return bar;
}

}  // namespace qen
