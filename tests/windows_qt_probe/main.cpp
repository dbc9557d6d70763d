// Shows a window with a line of Cyrillic and accented text, grabs it from the
// screen into the PNG named on the command line and exits 0 when the text was
// drawn with real glyphs: proves that a Qt built for Windows starts, finds its
// platform plugin and its fonts, and paints.
//
//   windows_qt_probe [-platform offscreen|windows] OUT.png
//
// The offscreen platform of a Windows Qt reads its fonts from one folder
// (QT_QPA_FONTDIR); unless the caller chose one, that is the system's.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontInfo>
#include <QGlyphRun>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <cstdio>

namespace {

const QString kText = QStringLiteral("Привет Müller José");

void SetDefaultFontDir() {
#ifdef Q_OS_WIN
  if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) {
    const QString windir = qEnvironmentVariable("SystemRoot", QStringLiteral("C:\\Windows"));
    qputenv("QT_QPA_FONTDIR", (windir + QStringLiteral("\\Fonts")).toLocal8Bit());
  }
#endif
}

void Wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Glyphs the text would be drawn with that no real font holds: the font's
// "missing" glyph, or the boxes Qt draws when it found no font at all (an
// engine without a character map; it has no family name either, and asking
// it for one crashes).
int CountMissingGlyphs(const QFont& font) {
  QTextLayout layout(kText, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  int missing = 0;
  int glyphs = 0;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const bool real = run.rawFont().isValid() && !run.rawFont().fontTable("cmap").isEmpty();
    for (quint32 index : run.glyphIndexes()) {
      ++glyphs;
      if (!real || index == 0) ++missing;
    }
  }
  return glyphs == 0 ? int(kText.size()) : missing;
}

// Pixels of the label's area much darker than the window behind the text.
int CountInkPixels(const QImage& shot, const QRect& area, const QColor& background) {
  int ink = 0;
  const QRect inside = area.intersected(shot.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      if (background.lightness() - QColor(shot.pixel(x, y)).lightness() > 100) ++ink;
    }
  }
  return ink;
}

}  // namespace

int main(int argc, char** argv) {
  SetDefaultFontDir();
  QApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: windows_qt_probe [-platform NAME] OUT.png\n");
    return 2;
  }

  QWidget window;
  window.setWindowTitle(QStringLiteral("Qt probe"));
  auto* label = new QLabel(kText, &window);
  QFont font = label->font();
  font.setPointSize(20);
  label->setFont(font);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(label);
  window.show();

  QElapsedTimer clock;
  clock.start();
  while (!window.windowHandle()->isExposed() && clock.elapsed() < 10000) Wait(50);
  Wait(300);  // the first paint after exposure

  const QPixmap shot = window.screen()->grabWindow(window.winId());
  const QImage image = shot.toImage();
  const bool saved = !image.isNull() && image.save(args.at(1), "PNG");
  const QRect labelArea(label->mapTo(&window, QPoint(0, 0)) * shot.devicePixelRatio(),
                        label->size() * shot.devicePixelRatio());
  const int ink = CountInkPixels(image, labelArea, window.palette().color(QPalette::Window));
  const int missing = CountMissingGlyphs(label->font());

  std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
  std::printf("exposed: %s\n", window.windowHandle()->isExposed() ? "yes" : "no");
  std::printf("font: %s, %d pt\n", qPrintable(QFontInfo(label->font()).family()),
              QFontInfo(label->font()).pointSize());
  std::printf("image: %dx%d, saved: %s\n", image.width(), image.height(), saved ? "yes" : "no");
  std::printf("missing glyphs: %d, ink pixels: %d\n", missing, ink);
  const bool ok = saved && !QFontInfo(label->font()).family().isEmpty() && missing == 0 && ink > 100;
  std::printf("%s\n", ok ? "ok" : "FAILED");
  return ok ? 0 : 1;
}
