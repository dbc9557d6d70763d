#include "ArtifactPictures.h"

#include <QDateTime>
#include <QFileInfo>

#include "ArtworkLibrary.h"
#include "LazyIcon.h"
#include "WorkAhead.h"
#include "catalogue/ArtifactViews.h"
#include "catalogue/BuiltInImages.h"

namespace vorna::ui {

// Images/Other.bmp as last read, with the size and time it had then: many
// keys show it, and a file that did not change since is not read again.
struct ArtifactPictures::OtherPicture {
  QString path;
  bool read = false;
  bool existed = false;
  qint64 size = -1;
  QDateTime modified;
  QPixmap picture;

  QPixmap Current() {
    const QFileInfo file(path);
    const bool exists = !path.isEmpty() && file.exists();
    const qint64 nowSize = exists ? file.size() : -1;
    const QDateTime nowModified = exists ? file.lastModified() : QDateTime();
    if (!read || exists != existed || nowSize != size || nowModified != modified) {
      picture = LoadMaskedBitmap(path);
      read = true;
      existed = exists;
      size = nowSize;
      modified = nowModified;
    }
    return picture;
  }
};

ArtifactPictures::ArtifactPictures(QString otherBmpPath) : other_(std::make_shared<OtherPicture>()) {
  other_->path = std::move(otherBmpPath);
  auto unpack = [] {
    QHash<QString, QImage> images;
    for (const QString& key : BuiltInArtifactKeys()) {
      // In the form the screen's pictures take, so making one copies it only.
      QImage image = BuiltInArtifactImage(key);
      if (!image.isNull()) images.insert(key, std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    return images;
  };
  builtIn_ = qen::StartAhead(unpack);
}

ArtifactPictures::~ArtifactPictures() = default;

QIcon ArtifactPictures::PictureFor(const vorna::ArtifactImage& image) {
  const QString key = QString::fromStdString(image.Key);
  if (auto it = pictures_.constFind(key); it != pictures_.constEnd()) return *it;
  QString builtInKey;
  if (image.BuiltIn >= 0 && image.BuiltIn < vorna::kBuiltInImageCount) {
    const auto& builtIn = vorna::BuiltInImages()[static_cast<std::size_t>(image.BuiltIn)];
    builtInKey = QString::fromUtf8(builtIn.Key.data(), static_cast<qsizetype>(builtIn.Key.size()));
  }
  // A key without a drawing shows Images/Other.bmp; a missing or unreadable
  // file gives the plain placeholder.
  QIcon icon = qen::LazyPicture(
      [builtInKey, other = other_, builtIn = builtIn_] {
        QPixmap picture;
        if (!builtInKey.isEmpty()) {
          const QImage image = builtIn.get().value(builtInKey);
          if (!image.isNull()) picture = QPixmap::fromImage(image);
        }
        if (picture.isNull()) picture = other->Current();
        if (picture.isNull()) picture = PlaceholderPicture();
        return picture;
      },
      kArtifactPictureSize);
  pictures_.insert(key, icon);
  return icon;
}

}  // namespace vorna::ui
