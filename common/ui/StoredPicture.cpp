/*
 * Copies pictures held in the program's resources into images and gathers them into icons.
 * StoredIcon calls StoredPicture once per size, which passes the resource's bytes to
 * ReadStoredPicture; a null image reports failure at each step.
 */
#include "StoredPicture.h"

#include <QPixmap>
#include <QResource>
#include <QtEndian>

#include <cstring>

namespace qen {

QImage StoredPicture(const QString& resource) {
  const QResource stored(resource);
  if (!stored.isValid() || stored.compressionAlgorithm() != QResource::NoCompression || stored.data() == nullptr)
    return {};
  return ReadStoredPicture(QByteArrayView(stored.data(), stored.size()));
}

QImage ReadStoredPicture(QByteArrayView bytes) {
  const auto* data = reinterpret_cast<const uchar*>(bytes.data());
  // The length is tested first, so the header reads below stay inside the bytes.
  if (bytes.size() < 16 || std::memcmp(data, "QPIC", 4) != 0) return {};
  const auto width = qFromLittleEndian<quint32>(data + 4);
  const auto height = qFromLittleEndian<quint32>(data + 8);
  const auto kind = qFromLittleEndian<quint32>(data + 12);
  if (kind != 1 || width == 0 || height == 0 || width > 4096 || height > 4096) return {};
  // The limits above keep the product within 4096 * 4096 * 4 = 67108864, so it cannot overflow. A
  // 2 by 3 picture must have 16 + 24 = 40 bytes.
  if (bytes.size() - 16 != qsizetype{width} * height * 4) return {};
  QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return {};
  for (int y = 0; y < int(height); ++y)
    qFromLittleEndian<quint32>(data + 16 + qsizetype(y) * width * 4, width, image.scanLine(y));
  return image;
}

QIcon StoredIcon(const QString& pattern) {
  // The sizes the build draws the icons at (QEN_ICON_SIZES in tools/).
  static constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
  QIcon icon;
  for (int size : kIconSizes) {
    const QImage image = StoredPicture(pattern.arg(size));
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  // Still a null icon when no size was found.
  return icon;
}

}  // namespace qen
