#include "ArtworkLibrary.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QResource>
#include <QtEndian>

#include "StoredPicture.h"

namespace vorna::ui {
namespace {

constexpr QRgb kTransparentGrey = 0xFFC0C0C0;

// A picture the build drew from its SVG drawing; null when it is missing.
QImage LoadRendering(const QString& resource) { return QImage(resource); }

// The masking rule for one pixel: exactly the light grey, or a pixel that
// shows nothing, becomes transparent, every other pixel opaque. The colour
// alone is compared: a picture with an alpha channel is judged by what it
// would show on an opaque background. Alpha being 0 or 255 only, a masked
// pixel is the same word premultiplied or not.
constexpr QRgb MaskedPixel(QRgb pixel) {
  const QRgb opaque = pixel | 0xFF000000;
  return (qAlpha(pixel) == 0 || opaque == kTransparentGrey) ? 0x00000000 : opaque;
}

// A 24-bit bitmap the build stored uncompressed, read where it lies and
// masked on the way, in one pass: its rows are taken as they are, without a
// decoder, into the form the screen takes (premultiplied). Null when the
// resource is not such a bitmap.
QImage StoredMaskedBitmap(const QString& resource) {
  const QResource stored(resource);
  if (!stored.isValid() || stored.compressionAlgorithm() != QResource::NoCompression) return {};
  const uchar* bytes = stored.data();
  const qint64 size = stored.size();
  if (bytes == nullptr || size < 54 || bytes[0] != 'B' || bytes[1] != 'M') return {};
  const auto offset = qFromLittleEndian<quint32>(bytes + 10);
  const auto width = qFromLittleEndian<qint32>(bytes + 18);
  const auto height = qFromLittleEndian<qint32>(bytes + 22);  // positive: rows bottom-up
  const auto bits = qFromLittleEndian<quint16>(bytes + 28);
  const auto compression = qFromLittleEndian<quint32>(bytes + 30);
  if (bits != 24 || compression != 0 || width <= 0 || height <= 0 || width > 4096 || height > 4096) return {};
  const qsizetype stride = (qsizetype(width) * 3 + 3) & ~qsizetype(3);
  if (offset > size || size - offset < stride * height) return {};
  // The rows, bottom-up in blue, green, red order, copied top-down.
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y) {
    const uchar* in = bytes + offset + stride * (height - 1 - y);
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x, in += 3) out[x] = MaskedPixel(qRgb(in[2], in[1], in[0]));
  }
  return image;
}

// Artifact drawings come as bitmaps on their grey background, to be masked
// here. Read as bitmaps outright: no image format plug-in is asked.
QImage LoadMaskedRenderingImage(const QString& resource) {
  if (QImage image = StoredMaskedBitmap(resource); !image.isNull()) return image;
  QImageReader reader(resource, "bmp");
  reader.setAutoDetectImageFormat(false);
  const QImage image = reader.read();
  return image.isNull() ? QImage() : MaskTransparentGrey(image);
}

QPixmap LoadMaskedRendering(const QString& resource) {
  QImage image = LoadMaskedRenderingImage(resource);
  return image.isNull() ? QPixmap() : QPixmap::fromImage(std::move(image));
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

QImage BuiltInArtifactImage(const QString& imageKey) {
  // Only the listed keys: a key is user text and must not reach other
  // resources through a path.
  if (!BuiltInArtifactKeys().contains(imageKey)) return {};
  return LoadMaskedRenderingImage(QStringLiteral(":/artifacts/%1.bmp").arg(imageKey));
}

QPixmap BuiltInArtifactPicture(const QString& imageKey) {
  QImage image = BuiltInArtifactImage(imageKey);
  return image.isNull() ? QPixmap() : QPixmap::fromImage(std::move(image));
}

QIcon VornaIcon() { return qen::StoredIcon(QStringLiteral(":/app/vorna-%1.argb")); }

QPixmap AboutPicture() {
  const QImage image = LoadRendering(QStringLiteral(":/app/about.png"));
  return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QPixmap PlaceholderPicture() { return LoadMaskedRendering(QStringLiteral(":/app/other.bmp")); }

QPixmap LoadMaskedBitmap(const QString& bmpPath) {
  if (bmpPath.isEmpty() || !QFile::exists(bmpPath)) return {};
  // Read as a bitmap first, which asks no image plug-in; a file that holds
  // another kind of picture is read by whatever reader takes it.
  QImageReader bitmap(bmpPath, "bmp");
  bitmap.setAutoDetectImageFormat(false);
  QImage image = bitmap.read();
  if (image.isNull() && !image.load(bmpPath)) return {};
  if (image.size() != QSize(kArtifactPictureSize, kArtifactPictureSize)) {
    // Nearest-pixel scaling keeps the grey exact, so the mask still matches.
    image = image.scaled(kArtifactPictureSize, kArtifactPictureSize, Qt::IgnoreAspectRatio,
                         Qt::FastTransformation);
  }
  return QPixmap::fromImage(MaskTransparentGrey(image));
}

QImage MaskTransparentGrey(const QImage& picture) {
  QImage masked = picture.convertToFormat(QImage::Format_ARGB32);
  const int width = masked.width();
  for (int y = 0; y < masked.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
    for (int x = 0; x < width; ++x) line[x] = MaskedPixel(line[x]);
  }
  return masked;
}

}  // namespace vorna::ui
