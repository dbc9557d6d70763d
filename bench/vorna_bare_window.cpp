// The floor of the start-up benchmark: a bare Qt Widgets window. Like vorna and
// tarnhold, it takes --quit-after=show (end as soon as it has been shown) or
// --quit-after=paint (end once it has been painted for the first time).
// Built with BARE_WINDOW_WITH_TEXT, it shows one line of text.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

#include "QuitAfterFirstPaint.h"

int main(int argc, char** argv) {
  bool paint = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quit-after=paint") == 0) paint = true;
  }
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare"));
  window.resize(768, 509);
#ifdef BARE_WINDOW_WITH_TEXT
  // One line of text: the font database is read before the first paint.
  QLabel text(QStringLiteral("A bare window with one line of text"), &window);
  text.move(16, 16);
#endif
  QuitAfterFirstPaint quitAfterPaint;
  if (paint) window.installEventFilter(&quitAfterPaint);
  window.show();
  if (!paint) return 0;
  return app.exec();
}
