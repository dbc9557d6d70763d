#include "ArtifactPictures.h"

#include "ArtworkLibrary.h"
#include "artifacts/ArtifactViews.h"
#include "artifacts/BuiltInImages.h"

namespace vorna::ui {

ArtifactPictures::ArtifactPictures(QString otherBmpPath) : otherBmpPath_(std::move(otherBmpPath)) {}

QPixmap ArtifactPictures::PictureFor(const vorna::ArtifactImage& image) {
  const QString key = QString::fromStdString(image.Key);
  if (auto it = pictures_.constFind(key); it != pictures_.constEnd()) return *it;
  QPixmap picture;
  if (image.BuiltIn >= 0 && image.BuiltIn < vorna::kBuiltInImageCount) {
    const auto& builtIn = vorna::BuiltInImages()[static_cast<std::size_t>(image.BuiltIn)];
    picture = BuiltInArtifactPicture(QString::fromUtf8(builtIn.Key.data(),
                                                       static_cast<qsizetype>(builtIn.Key.size())));
  }
  if (picture.isNull()) picture = OtherPicture();
  pictures_.insert(key, picture);
  return picture;
}

// Images/Other.bmp is read each time a key needs it, as the image list loads
// the file for every image it adds; a missing or unreadable file gives the
// plain placeholder.
QPixmap ArtifactPictures::OtherPicture() {
  QPixmap picture = LoadMaskedBitmap(otherBmpPath_);
  if (picture.isNull()) picture = PlaceholderPicture();
  return picture;
}

}  // namespace vorna::ui
