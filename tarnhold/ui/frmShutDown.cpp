#include "frmShutDown.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "Twips.h"

namespace tarnhold {

frmShutDown::frmShutDown(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmShutDown"));
  setWindowTitle(QStringLiteral("Tarnhold"));
  // A title bar without close, minimise or maximise buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);

  lblShutDown = new QLabel(tr("Starting Qen server and shutting down Tarnhold . . ."), this);
  lblShutDown->setObjectName(QStringLiteral("lblShutDown"));
  lblShutDown->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->addWidget(lblShutDown);
  setFixedSize(qen::TwipsSize(4665, 465).expandedTo(sizeHint()));

  timShutDown = new QTimer(this);
  timShutDown->setObjectName(QStringLiteral("timShutDown"));
  timShutDown->setInterval(3000);
  timShutDown->setSingleShot(true);
  connect(timShutDown, &QTimer::timeout, this, [this] {
    if (serverSeenRunning && !serverSeenRunning()) {
      waiting_ = true;
      lblShutDown->setText(tr("Waiting for the Qen server to start . . . (Esc stops waiting)"));
      // The notice grows to the longer text.
      setFixedSize(size().expandedTo(sizeHint()));
      return;
    }
    hide();
    done(QDialog::Accepted);
  });
}

void frmShutDown::ServerRuns() {
  if (!waiting_) return;
  waiting_ = false;
  hide();
  done(QDialog::Accepted);
}

void frmShutDown::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  waiting_ = false;
  lblShutDown->setText(tr("Starting Qen server and shutting down Tarnhold . . ."));
  timShutDown->start();
}

void frmShutDown::keyPressEvent(QKeyEvent* event) {
  // Esc does not close it while its time runs: only the timer does. While
  // it awaits the server, Esc ends the wait.
  if (event->key() == Qt::Key_Escape && !waiting_) return;
  QDialog::keyPressEvent(event);
}

void frmShutDown::closeEvent(QCloseEvent* event) {
  if (timShutDown->isActive()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

}  // namespace tarnhold
