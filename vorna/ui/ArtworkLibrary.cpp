#include "ArtworkLibrary.h"

#include <QFile>
#include <QImage>

namespace vorna::ui {
namespace {

constexpr QRgb kTransparentGrey = 0xFFC0C0C0;

// Sizes of the icon's pictures, as the build draws them.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// A picture the build drew from its SVG drawing; null when it is missing.
QImage LoadRendering(const QString& resource) { return QImage(resource); }

// Artifact drawings come on their grey background, to be masked here.
QPixmap LoadMaskedRendering(const QString& resource) {
  const QImage image = LoadRendering(resource);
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
  return LoadMaskedRendering(QStringLiteral(":/artifacts/%1.png").arg(imageKey));
}

QIcon VornaIcon() {
  QIcon icon;
  for (int size : kIconSizes) {
    const QImage image = LoadRendering(QStringLiteral(":/app/vorna-%1.png").arg(size));
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

QPixmap AboutPicture() {
  const QImage image = LoadRendering(QStringLiteral(":/app/about.png"));
  return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QPixmap PlaceholderPicture() { return LoadMaskedRendering(QStringLiteral(":/app/other.png")); }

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
