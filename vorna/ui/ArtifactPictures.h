#pragma once
// The pictures of the image list imlArtifacts. The core keeps which keys the
// list holds and where each picture comes from; this keeps the pictures: the
// built-in drawings, or Images/Other.bmp for keys without one. A picture, once
// made for a key, stays until the program ends. The built-in drawings are
// unpacked on a second thread from the moment the pictures are made, and a
// picture is made when first painted, so the list's first paint finds them
// ready and pictures nobody looks at cost little.
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <future>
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
  std::shared_future<QHash<QString, QImage>> builtIn_;  // the drawings, by image key
  QHash<QString, QIcon> pictures_;
};

}  // namespace vorna::ui
