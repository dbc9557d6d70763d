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
namespace {

template <typename Work>
void WithoutPluginFolders(QWidget& widget, Work work) {
  // The style may come from a plug-in: it is made, if it was not yet, while
  // the folders are there.
  widget.style();
  const QStringList folders = QCoreApplication::libraryPaths();
  QCoreApplication::setLibraryPaths({});
  work();
  QCoreApplication::setLibraryPaths(folders);
}

}  // namespace

QMenuBar* MakeMenuBar(QMainWindow& window) {
  QMenuBar* bar = nullptr;
  WithoutPluginFolders(window, [&] { bar = window.menuBar(); });
  return bar;
}

void ReadGroupBoxFramePicture(QWidget& widget) {
  WithoutPluginFolders(widget, [&] {
    QImage scratch(32, 32, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    QPainter painter(&scratch);
    QStyleOptionFrame frame;
    frame.initFrom(&widget);
    frame.rect = scratch.rect();
    widget.style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, &widget);
  });
}

}  // namespace qen
