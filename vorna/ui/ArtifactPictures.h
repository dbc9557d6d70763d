#pragma once
// The pictures of the image list imlArtifacts. The core keeps which keys the
// list holds and where each picture comes from; this keeps the pictures: the
// built-in drawings, or Images/Other.bmp for keys without one. A picture, once
// made for a key, stays until the program ends. Drawings are rendered when
// first painted, so pictures nobody looks at cost nothing at start-up.
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <memory>

namespace vorna {
struct ArtifactImage;
}

namespace vorna::ui {

class ArtifactPictures {
 public:
  // otherBmpPath: Images/Other.bmp next to the program (it may be missing).
  explicit ArtifactPictures(QString otherBmpPath);
  ~ArtifactPictures();

  // The picture of an image of the list, as an icon that renders itself
  // when first painted.
  QIcon PictureFor(const vorna::ArtifactImage& image);

 private:
  struct OtherPicture;
  std::shared_ptr<OtherPicture> other_;  // shared with the pictures not yet drawn
  QHash<QString, QIcon> pictures_;
};

}  // namespace vorna::ui
