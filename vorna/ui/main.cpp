// VORNA: the hand-and-key editor. It takes no arguments; its settings file,
// catalogue and pictures live next to the program.
#include <QApplication>
#include <QEvent>
#include <QMetaObject>

#include "FrmMain.h"
#include "VornaBuildInfo.h"

namespace {

// Start-up benchmark only: ends the program once the window has been shown
// and painted for the first time.
class QuitAfterFirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !done_) {
      done_ = true;
      // Queued, so the window's controls finish painting first.
      QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("VORNA"));
  QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                          .arg(VORNA_VERSION_MAJOR)
                                          .arg(VORNA_VERSION_MINOR)
                                          .arg(VORNA_VERSION_PATCH));
  frmMain window;
  QuitAfterFirstPaint quitAfterShow;
  if (qEnvironmentVariableIsSet("QEN_QUIT_AFTER_SHOW")) window.installEventFilter(&quitAfterShow);
  window.show();
  return app.exec();
}
