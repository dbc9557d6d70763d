#include "ProgramIcon.h"

#include <QImage>
#include <QPainter>
#ifdef QEN_DRAWS_SVG
#include <QSvgRenderer>
#endif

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
#ifdef QEN_DRAWS_SVG
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QSvgRenderer renderer(QStringLiteral(":/tarnhold/tarnhold.svg"));
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
#else
  // Without an SVG renderer: the picture the build drew at that size (the
  // About box's and the icon's sizes), else the nearest larger one scaled.
  QImage stored = qen::StoredPicture(QStringLiteral(":/tarnhold/tarnhold-about-%1.argb").arg(size));
  if (stored.isNull()) stored = qen::StoredPicture(QStringLiteral(":/tarnhold/tarnhold-%1.argb").arg(size));
  if (!stored.isNull()) return stored;
  for (const int larger : {16, 24, 32, 48, 64, 128, 256}) {
    if (larger < size && larger != 256) continue;
    const QImage source = qen::StoredPicture(QStringLiteral(":/tarnhold/tarnhold-%1.argb").arg(larger));
    if (!source.isNull())
      return source.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
          .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  return {};
#endif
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
