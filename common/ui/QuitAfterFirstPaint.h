#pragma once
// Start-up benchmark only (--quit-after=paint): ends the program once the
// watched window has been painted for the first time. Shared by both programs
// and the bare window the benchmark measures them against, so all stop alike.
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>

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
