/*
 * Draws an SVG file into a square image and packs images as PNG bytes in memory. Failures come
 * back as a null image or an empty string, which callers have to test.
 */
#include "SvgDrawing.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QSvgRenderer>

namespace qen::assets {

QImage RenderSvg(const QString& svgPath, int size, QRgb background) {
  if (size <= 0) return {};
  QSvgRenderer renderer(svgPath);
  if (!renderer.isValid()) return {};
  const bool opaque = qAlpha(background) == 255;
  QImage image(size, size, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
  // The transparent format holds premultiplied colours, so the fill must be premultiplied too.
  image.fill(opaque ? background : qPremultiply(background));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(0, 0, size, size));
  // Painting has to be finished before the image is handed out.
  painter.end();
  return image;
}

QImage RenderSvgOnGrey(const QString& svgPath, int size) { return RenderSvg(svgPath, size, kPictureGrey); }

std::string EncodePng(const QImage& image) {
  if (image.isNull()) return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return bytes.toStdString();
}

}  // namespace qen::assets
