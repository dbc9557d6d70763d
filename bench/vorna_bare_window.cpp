// The floor of the start-up benchmark: a bare Qt Widgets window, shown, and
// the process ends once it has been painted for the first time (as vorna
// does under QEN_QUIT_AFTER_SHOW).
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
  QuitAfterFirstPaint quit;
  window.installEventFilter(&quit);
  window.show();
  return app.exec();
}
