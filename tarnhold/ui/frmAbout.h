#pragma once
// The About box: product name, version, rights, credit and support lines.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace tarnhold {

class frmAbout : public QDialog {
  Q_OBJECT

 public:
  explicit frmAbout(QWidget* parent = nullptr);

  QLabel* lblProgramTitle;
  QLabel* Image1;
  QLabel* lblVersion;
  QFrame* fraAbout;
  QLabel* lblCopyright;
  QLabel* lblAboutByWho;
  QLabel* lblSupport;
  QPushButton* cmdAboutOK;
};

}  // namespace tarnhold
