#pragma once
// The closing notice after a server start: shown for a moment, then hidden by
// its timer; the program ends when it closes.
#include <QDialog>

class QLabel;
class QTimer;

namespace tarnhold {

class frmShutDown : public QDialog {
  Q_OBJECT

 public:
  explicit frmShutDown(QWidget* parent = nullptr);

  QLabel* lblShutDown;
  QTimer* timShutDown;  // 3000 ms; its first tick hides the notice

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace tarnhold
