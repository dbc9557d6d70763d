#pragma once
// Start-up benchmark only (--quit-after=paint): ends the program once the
// watched window has been painted for the first time, and says when on its
// standard output ("painted"), so the time to the first paint is measured
// without the program's ending. Shared by both programs and the bare window
// the benchmark measures them against, so all stop alike.
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <cstdio>

class QuitAfterFirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !done_) {
      done_ = true;
      // Queued, so the window's controls finish painting first.
      QMetaObject::invokeMethod(
          qApp,
          [] {
            std::fputs("painted\n", stdout);
            std::fflush(stdout);
            QCoreApplication::quit();
          },
          Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool done_ = false;
};
