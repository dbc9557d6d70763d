// The floor of the start-up benchmark: a bare Qt Widgets window. Like vorna
// under QEN_QUIT_AFTER_SHOW, it ends as soon as it has been shown, or with
// "paint" once it has been painted for the first time.
#include <QApplication>
#include <QWidget>

#include "QuitAfterFirstPaint.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare"));
  window.resize(768, 509);
  const QByteArray quitAfter = qgetenv("QEN_QUIT_AFTER_SHOW");
  QuitAfterFirstPaint quitAfterPaint;
  if (quitAfter == "paint") window.installEventFilter(&quitAfterPaint);
  window.show();
  if (quitAfter != "paint") return 0;
  return app.exec();
}
