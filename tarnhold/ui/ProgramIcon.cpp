#include "ProgramIcon.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "LazyIcon.h"
#include "StoredPicture.h"

// The resources live in a static library: register them before first use.
static void InitTarnholdResources() {
  static const bool done = [] {
    Q_INIT_RESOURCE(tarnhold);
    Q_INIT_RESOURCE(tarnhold_rendered);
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
  // Made when the platform takes it as a window shows (never, offscreen),
  // from the pictures the build drew at each size.
  return qen::LazyIcon([] {
    InitTarnholdResources();
    return qen::StoredIcon(QStringLiteral(":/tarnhold/tarnhold-%1.argb"));
  });
}

}  // namespace tarnhold
