#pragma once
// The folder dialog both programs use to find the game's install folder. It
// gives its answer in Tag: the folder open in the folder list, or an empty
// text on Cancel. It is hidden, not destroyed, after use, so it opens on the
// folder shown last; the first time it opens on the process's current folder.
#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QEvent;
class QFileSystemModel;
class QKeyEvent;
class QLabel;
class QListView;
class QModelIndex;
class QPushButton;

namespace qen {

// VORNA's dialog is centred on the screen and Esc presses Cancel; Tarnhold's
// is centred on its owner, a little taller, and Esc does nothing.
enum class FolderDialogVariant { Vorna, Tarnhold };

}  // namespace qen

class frmGetQENPath : public QDialog {
  Q_OBJECT

 public:
  explicit frmGetQENPath(QWidget* parent = nullptr,
                         qen::FolderDialogVariant variant = qen::FolderDialogVariant::Vorna);

  // The answer of the last OK (the folder, native separators) or Cancel ("").
  QString Tag;

  qen::FolderDialogVariant variant() const { return variant_; }

  // The folder open in the folder list: native separators, no trailing
  // separator except for a root.
  QString Path() const;

  // Opens a folder in the folder list. A folder that does not exist or cannot
  // be read changes nothing and gives false.
  bool SetPath(const QString& folder);

  // Replaces the drive list's entries (roots of drives or volumes, any
  // separators); the platform's list is set up by the constructor.
  void SetDrives(const QStringList& roots);
  QStringList Drives() const;  // the drive list's roots, in list order

  // Windows: the drive letters. Elsewhere: the root, the home folder and the
  // mounted volumes that are folders.
  static QStringList PlatformDrives();

  void setVisible(bool visible) override;

  QComboBox* drvGetPath = nullptr;
  QLabel* lblGetPath = nullptr;  // shows the folder OK would give
  QListView* dirGetPath = nullptr;
  QPushButton* cmdGetPathOK = nullptr;
  QPushButton* cmdGetPathCancel = nullptr;

 public slots:
  // Cancel, Esc (VORNA's frame) and closing by the window frame.
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  void drvGetPath_Change(int index);
  void dirGetPath_Open(const QModelIndex& index);
  void cmdGetPathOK_Click();

 private:
  void ShowDriveOf(const QString& cleanPath);
  void PlaceOnScreen();

  qen::FolderDialogVariant variant_;
  QFileSystemModel* model_ = nullptr;
  QString path_;  // clean form, '/' separators
};
