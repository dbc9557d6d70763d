#pragma once
// The pictures of the image list imlArtifacts. The core keeps which keys the
// list holds and where each picture comes from; this keeps the pixmaps: the
// built-in drawings, or Images/Other.bmp for keys without one. A picture, once
// made for a key, stays until the program ends.
#include <QHash>
#include <QPixmap>
#include <QString>

namespace vorna {
struct ArtifactImage;
}

namespace vorna::ui {

class ArtifactPictures {
 public:
  // otherBmpPath: Images/Other.bmp next to the program (it may be missing).
  explicit ArtifactPictures(QString otherBmpPath);

  // The picture of an image of the list (made on first use).
  QPixmap PictureFor(const vorna::ArtifactImage& image);
  // The picture already made for a key; null when none.
  QPixmap Find(const QString& key) const { return pictures_.value(key); }

 private:
  QPixmap OtherPicture();

  QString otherBmpPath_;
  QHash<QString, QPixmap> pictures_;
};

}  // namespace vorna::ui
