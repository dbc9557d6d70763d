#include "ProgramIcon.h"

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

QPixmap ProgramPicture(int size) {
  InitTarnholdResources();
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(QStringLiteral(":/tarnhold/tarnhold.svg"));
  QPainter painter(&pixmap);
  renderer.render(&painter);
  return pixmap;
}

QIcon ProgramIcon() {
  // Drawn when the platform or a window first asks for it (never, offscreen).
  return qen::LazyIcon([] {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(ProgramPicture(size));
    return icon;
  });
}

}  // namespace tarnhold
