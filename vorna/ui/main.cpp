// VORNA: the hand-and-key editor. It takes no arguments; its settings file,
// catalogue and pictures live next to the program.
#include <QApplication>
#include <QEvent>
#include <QMetaObject>

#include "FrmMain.h"
#include "VornaBuildInfo.h"

namespace {

// Start-up benchmark only (QEN_QUIT_AFTER_SHOW): "paint" ends the program
// once the window has been painted for the first time; any other value ends
// it as soon as the window has been shown.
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
  const QByteArray quitAfter = qgetenv("QEN_QUIT_AFTER_SHOW");
  QuitAfterFirstPaint quitAfterPaint;
  if (quitAfter == "paint") window.installEventFilter(&quitAfterPaint);
  window.show();
  if (!quitAfter.isEmpty() && quitAfter != "paint") return 0;
  return app.exec();
}
