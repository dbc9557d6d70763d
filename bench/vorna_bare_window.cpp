// The floor of the start-up benchmark: a bare Qt Widgets window. Like vorna
// under QEN_QUIT_AFTER_SHOW, it ends as soon as it has been shown, or with
// "paint" once it has been painted for the first time.
#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

namespace {

class QuitAfterFirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !done_) {
      done_ = true;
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
