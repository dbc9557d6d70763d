#pragma once
// The closing notice after a server start: shown for a moment, then hidden by
// its timer; the program ends when it closes.
#include <QDialog>
#include <functional>

class QLabel;
class QTimer;

namespace tarnhold {

class frmShutDown : public QDialog {
  Q_OBJECT

 public:
  explicit frmShutDown(QWidget* parent = nullptr);

  QLabel* lblShutDown;
  QTimer* timShutDown;  // 3000 ms; its first tick hides the notice

  // Asked when the notice's time is up: false keeps it showing, saying that
  // the server is awaited, until ServerRuns(); Esc or closing it then ends
  // the wait (rejected). Unset, the notice goes at its time.
  std::function<bool()> serverSeenRunning;
  void ServerRuns();
  bool Waiting() const { return waiting_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool waiting_ = false;
};

}  // namespace tarnhold
