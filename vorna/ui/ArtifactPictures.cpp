#include "ArtifactPictures.h"

#include <QIconEngine>
#include <QPainter>
#include <functional>

#include "ArtworkLibrary.h"
#include "artifacts/ArtifactViews.h"
#include "artifacts/BuiltInImages.h"

namespace vorna::ui {
namespace {

// An icon of one 64 x 64 picture, made on first use and kept.
class LazyPictureEngine : public QIconEngine {
 public:
  explicit LazyPictureEngine(std::function<QPixmap()> make) : make_(std::move(make)) {}

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    QSize natural(kArtifactPictureSize, kArtifactPictureSize);
    if (natural.width() > size.width() || natural.height() > size.height())
      natural.scale(size, Qt::KeepAspectRatio);
    return natural;
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const QPixmap& picture = Picture();
    if (picture.isNull()) return {};
    const QSize wanted = actualSize(size, mode, state);
    QPixmap result = wanted == picture.size()
                         ? picture
                         : picture.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (mode == QIcon::Disabled) {
      QImage grey = result.toImage().convertToFormat(QImage::Format_ARGB32);
      for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
          const int g = qGray(line[x]);
          line[x] = qRgba(g, g, g, qAlpha(line[x]) / 2);
        }
      }
      result = QPixmap::fromImage(grey);
    }
    return result;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const QPixmap p = pixmap(rect.size(), mode, state);
    if (p.isNull()) return;
    QRect target(QPoint(0, 0), p.size());
    target.moveCenter(rect.center());
    painter->drawPixmap(target, p);
  }

  QIconEngine* clone() const override { return new LazyPictureEngine(*this); }
  QString key() const override { return QStringLiteral("vorna-artifact"); }
  bool isNull() override { return false; }

 private:
  const QPixmap& Picture() {
    if (!made_) {
      picture_ = make_();
      made_ = true;
    }
    return picture_;
  }

  std::function<QPixmap()> make_;
  QPixmap picture_;
  bool made_ = false;
};

}  // namespace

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
  QIcon icon(new LazyPictureEngine([builtInKey, otherPath] {
    QPixmap picture;
    if (!builtInKey.isEmpty()) picture = BuiltInArtifactPicture(builtInKey);
    if (picture.isNull()) picture = LoadMaskedBitmap(otherPath);
    if (picture.isNull()) picture = PlaceholderPicture();
    return picture;
  }));
  pictures_.insert(key, icon);
  return icon;
}

}  // namespace vorna::ui
