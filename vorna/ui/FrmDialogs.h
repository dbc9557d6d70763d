#pragma once
// VORNA's small dialogs. They hold and place their controls; the main window
// fills them from the core's state and forwards their events.
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "About V.O.R.N.A.": product name, version, picture, rights and credits.
class frmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit frmAbout(QWidget* parent = nullptr);

  QLabel* lblProgramTitle = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* lblVersion = nullptr;
  QGroupBox* fraAbout = nullptr;
  QLabel* lblCopyright = nullptr;
  QLabel* lblAboutByWho = nullptr;
  QLabel* lblSupport = nullptr;
  QPushButton* cmdAboutOK = nullptr;
};

// "ver." and the three numbers of a version, each with a leading blank:
// 1.1.7 gives "ver. 1. 1. 7".
QString VersionText(int major, int minor, int revision);

// "Add Artifact": a display name and a class name.
class frmAddArtifact : public QDialog {
  Q_OBJECT
 public:
  explicit frmAddArtifact(QWidget* parent = nullptr);

  QLabel* lblName = nullptr;
  QLineEdit* txtName = nullptr;
  QLabel* lblClassName = nullptr;
  QLineEdit* txtClassName = nullptr;
  QPushButton* cmdAdd = nullptr;
  QPushButton* cmdDone = nullptr;

 public slots:
  // Escape presses Done.
  void reject() override;
};

// "Delete Artifact": the catalogue's display names.
class frmDeleteArtifact : public QDialog {
  Q_OBJECT
 public:
  explicit frmDeleteArtifact(QWidget* parent = nullptr);

  QListWidget* lstDelete = nullptr;
  QPushButton* cmdDelete = nullptr;
  QPushButton* cmdDone = nullptr;

 public slots:
  // Escape presses Done.
  void reject() override;
};
