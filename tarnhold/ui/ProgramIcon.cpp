#include "ProgramIcon.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "LazyIcon.h"

// The resources live in a static library: register them before first use.
static void InitTarnholdResources() {
  static const bool done = [] {
    Q_INIT_RESOURCE(tarnhold);
    return true;
  }();
  (void)done;
}

namespace tarnhold {

QImage ProgramImage(int size) {
  InitTarnholdResources();
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QSvgRenderer renderer(QStringLiteral(":/tarnhold/tarnhold.svg"));
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

QPixmap ProgramPicture(int size) { return QPixmap::fromImage(ProgramImage(size)); }

QIcon ProgramIcon() {
  // Drawn on a second thread from the moment the icon is set; the platform
  // takes it when a window shows (never, offscreen).
  return qen::IconMadeAhead([] {
    QList<QImage> images;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) images.push_back(ProgramImage(size));
    return images;
  });
}

}  // namespace tarnhold
