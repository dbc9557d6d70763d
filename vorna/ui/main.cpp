// VORNA: the hand-and-key editor. It takes no arguments; its settings file,
// catalogue and pictures live next to the program.
#include <QApplication>

#include "FrmMain.h"
#include "QuitAfterFirstPaint.h"
#include "VornaBuildInfo.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("VORNA"));
  QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                          .arg(VORNA_VERSION_MAJOR)
                                          .arg(VORNA_VERSION_MINOR)
                                          .arg(VORNA_VERSION_PATCH));
  frmMain window;
  const QByteArray quitAfter = qgetenv("QEN_QUIT_AFTER_SHOW");
  QuitAfterFirstPaint quitAfterPaint;
  if (quitAfter == "paint") window.installEventFilter(&quitAfterPaint);
  window.show();
  if (!quitAfter.isEmpty() && quitAfter != "paint") return 0;
  return app.exec();
}
