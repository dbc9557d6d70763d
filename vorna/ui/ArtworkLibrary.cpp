#include "ArtworkLibrary.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace vorna::ui {
namespace {

constexpr QRgb kTransparentGrey = 0xFFC0C0C0;

// Draws an SVG resource into a square picture. Artifact drawings paint their
// own grey background; the icon leaves its corners see-through.
QImage RenderSvg(const QString& resource, int size, QRgb background) {
  QSvgRenderer renderer(resource);
  if (!renderer.isValid()) return {};
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(background);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(0, 0, size, size));
  painter.end();
  return image;
}

QPixmap RenderMaskedPicture(const QString& resource) {
  const QImage image = RenderSvg(resource, kArtifactPictureSize, kTransparentGrey);
  if (image.isNull()) return {};
  return QPixmap::fromImage(MaskTransparentGrey(image));
}

}  // namespace

QStringList BuiltInArtifactKeys() {
  return {"k_Absorb",        "k_AirPulse",       "k_AuraofUnraveling", "k_Balefire",
          "k_Champion",      "k_Whirlwind",      "k_Decay",            "k_Disguise",
          "k_DistantEye",    "k_EarthTremor",    "k_WaterShield",      "k_SpiritShield",
          "k_EarthShield",   "k_FireShield",     "k_AirShield",        "k_Fireball",
          "k_Fork",          "k_Freeze",         "k_Guardian",         "k_Heal",
          "k_ExplosiveWard", "k_Levitate",       "k_ChainLightning",   "k_LightSphere",
          "k_Minion",        "k_PersonalIllusion", "k_Reflect",        "k_Unravel",
          "k_Seal",          "k_Seeker",         "k_PersonalShield",   "k_Shift"};
}

QPixmap BuiltInArtifactPicture(const QString& imageKey) {
  // Only the listed keys: a key is user text and must not reach other
  // resources through a path.
  if (!BuiltInArtifactKeys().contains(imageKey)) return {};
  return RenderMaskedPicture(QStringLiteral(":/artifacts/%1.svg").arg(imageKey));
}

QIcon VornaIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const QImage image = RenderSvg(QStringLiteral(":/app/vorna.svg"), size, 0x00000000);
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

QPixmap AboutPicture() {
  const QImage image = RenderSvg(QStringLiteral(":/app/about.svg"), kArtifactPictureSize, 0x00000000);
  return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QPixmap PlaceholderPicture() { return RenderMaskedPicture(QStringLiteral(":/app/other.svg")); }

QPixmap LoadMaskedBitmap(const QString& bmpPath) {
  QImage image;
  if (bmpPath.isEmpty() || !QFile::exists(bmpPath) || !image.load(bmpPath)) return {};
  if (image.size() != QSize(kArtifactPictureSize, kArtifactPictureSize)) {
    // Nearest-pixel scaling keeps the grey exact, so the mask still matches.
    image = image.scaled(kArtifactPictureSize, kArtifactPictureSize, Qt::IgnoreAspectRatio,
                         Qt::FastTransformation);
  }
  return QPixmap::fromImage(MaskTransparentGrey(image));
}

QImage MaskTransparentGrey(const QImage& picture) {
  QImage masked = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < masked.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
    for (int x = 0; x < masked.width(); ++x) {
      // Compare the colour alone: a picture with an alpha channel is judged by
      // what it would show on an opaque background.
      const QRgb pixel = line[x] | 0xFF000000;
      line[x] = (qAlpha(line[x]) == 0 || pixel == kTransparentGrey) ? 0x00000000 : pixel;
    }
  }
  return masked;
}

}  // namespace vorna::ui
