// VORNA: the hand-and-key editor. It takes no arguments; its settings file,
// catalogue and pictures live next to the program.
#include <QApplication>
#include <QTimer>
#include <QFontMetrics>

#include "FrmMain.h"
#include "VornaBuildInfo.h"

#include <QElapsedTimer>
#include <cstdio>
#include <ctime>
QElapsedTimer gT;
long long CpuUs() { timespec t; clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t); return t.tv_sec*1000000LL + t.tv_nsec/1000; }
int main(int argc, char** argv) {
  gT.start();
  QApplication app(argc, argv);
  fprintf(stderr,"app %lld\n", CpuUs());
  QApplication::setApplicationName(QStringLiteral("VORNA"));
  QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                          .arg(VORNA_VERSION_MAJOR)
                                          .arg(VORNA_VERSION_MINOR)
                                          .arg(VORNA_VERSION_PATCH));
  { QFontMetrics fm(QApplication::font()); fm.horizontalAdvance(QStringLiteral("x")); }
  fprintf(stderr,"fontdb %lld\n", CpuUs());
  frmMain window;
  fprintf(stderr,"ctor %lld\n", CpuUs());
  window.show();
  fprintf(stderr,"show %lld\n", CpuUs());
  QTimer::singleShot(0, [] { fprintf(stderr,"loop %lld\n", CpuUs()); });
  // Start-up benchmark only: end as soon as the first window has been shown.
  if (qEnvironmentVariableIsSet("QEN_QUIT_AFTER_SHOW"))
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
  return app.exec();
}
