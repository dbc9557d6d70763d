#include "ArtifactPictures.h"


#include "ArtworkLibrary.h"
#include "LazyIcon.h"
#include "catalogue/ArtifactViews.h"
#include "catalogue/BuiltInImages.h"

namespace vorna::ui {

ArtifactPictures::ArtifactPictures(QString otherBmpPath) : otherBmpPath_(std::move(otherBmpPath)) {}

QIcon ArtifactPictures::PictureFor(const vorna::ArtifactImage& image) {
  const QString key = QString::fromStdString(image.Key);
  if (auto it = pictures_.constFind(key); it != pictures_.constEnd()) return *it;
  QString builtInKey;
  if (image.BuiltIn >= 0 && image.BuiltIn < vorna::kBuiltInImageCount) {
    const auto& builtIn = vorna::BuiltInImages()[static_cast<std::size_t>(image.BuiltIn)];
    builtInKey = QString::fromUtf8(builtIn.Key.data(), static_cast<qsizetype>(builtIn.Key.size()));
  }
  const QString otherPath = otherBmpPath_;
  // A key without a drawing shows Images/Other.bmp; a missing or unreadable
  // file gives the plain placeholder.
  QIcon icon = LazyPicture(
      [builtInKey, otherPath] {
        QPixmap picture;
        if (!builtInKey.isEmpty()) picture = BuiltInArtifactPicture(builtInKey);
        if (picture.isNull()) picture = LoadMaskedBitmap(otherPath);
        if (picture.isNull()) picture = PlaceholderPicture();
        return picture;
      },
      kArtifactPictureSize);
  pictures_.insert(key, icon);
  return icon;
}

}  // namespace vorna::ui
