/*
 * Icon engines that put off making a picture until Qt asks for something that needs it. Each holds
 * a make function, calls it when first needed and then answers from the result it kept. The
 * picture engine reports sizes from its natural size alone, so laying out a window draws nothing;
 * the icon engine has to make its icon even to answer a size question. The two functions at the
 * end wrap an engine in a QIcon, which owns it.
 */
#include "LazyIcon.h"

#include <QIconEngine>
#include <QPainter>

namespace qen {
namespace {

class LazyPictureEngine : public QIconEngine {
 public:
  LazyPictureEngine(std::function<QPixmap()> make, int naturalSize)
      : make_(std::move(make)), natural_(naturalSize) {}

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    // The natural size is an upper limit: a picture shrinks to fit but is not enlarged. With a
    // natural size of 32, a request for 16 by 24 gives 16 by 16, and one for 48 by 48 gives 32 by
    // 32.
    QSize natural(natural_, natural_);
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
      // ARGB32 does not premultiply colour by alpha, so the loop can write the grey and halve the
      // alpha independently; an alpha of 255 becomes 127.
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

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {QSize(natural_, natural_)}; }
  QIconEngine* clone() const override { return new LazyPictureEngine(*this); }
  QString key() const override { return QStringLiteral("qen-lazy-picture"); }
  // Saying false without looking keeps the picture unmade. If make gives a null picture, pixmap()
  // returns an empty one and paint() draws nothing.
  bool isNull() override { return false; }

 private:
  const QPixmap& Picture() {
    // The flag decides, not a null test, so a make function that gives a null picture is not run
    // again.
    if (!made_) {
      picture_ = make_();
      made_ = true;
    }
    return picture_;
  }

  std::function<QPixmap()> make_;
  int natural_;
  QPixmap picture_;
  bool made_ = false;
};

class LazyIconEngine : public QIconEngine {
 public:
  explicit LazyIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  // A clone taken before first use runs make for itself; a later one takes the made icon along.
  QIconEngine* clone() const override { return new LazyIconEngine(*this); }
  QString key() const override { return QStringLiteral("qen-lazy-icon"); }
  bool isNull() override { return false; }

 private:
  const QIcon& Icon() {
    if (!made_) {
      icon_ = make_();
      made_ = true;
    }
    return icon_;
  }

  std::function<QIcon()> make_;
  QIcon icon_;
  bool made_ = false;
};

}  // namespace

QIcon LazyPicture(std::function<QPixmap()> make, int naturalSize) {
  return QIcon(new LazyPictureEngine(std::move(make), naturalSize));
}

QIcon LazyIcon(std::function<QIcon()> make) { return QIcon(new LazyIconEngine(std::move(make))); }

}  // namespace qen
