#pragma once
// Driving modal dialogs from a test: the action runs inside the dialog's own
// event loop once the dialog is up; a dialog the action leaves open is closed
// afterwards, so a failing check never leaves a test hanging.
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace qen::test {

inline void WhenModal(std::function<void(QWidget*)> act) {
  QTimer::singleShot(0, [act = std::move(act)] {
    QPointer<QWidget> modal;
    (void)QTest::qWaitFor(
        [&] {
          modal = QApplication::activeModalWidget();
          return !modal.isNull() && modal->isVisible();
        },
        5000);
    if (modal.isNull()) return;
    act(modal);
    if (!modal.isNull() && modal->isVisible()) modal->close();
  });
}

}  // namespace qen::test
