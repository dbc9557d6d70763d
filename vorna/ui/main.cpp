// VORNA: the hand-and-key editor. It takes no arguments; its settings file,
// catalogue and pictures live next to the program.
#include <QApplication>
#include <QTimer>

#include "FrmMain.h"
#include "VornaBuildInfo.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("VORNA"));
  QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                          .arg(VORNA_VERSION_MAJOR)
                                          .arg(VORNA_VERSION_MINOR)
                                          .arg(VORNA_VERSION_PATCH));
  frmMain window;
  window.show();
  // Start-up benchmark only: end as soon as the first window has been shown.
  if (qEnvironmentVariableIsSet("QEN_QUIT_AFTER_SHOW"))
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
  return app.exec();
}
