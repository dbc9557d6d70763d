#pragma once
// The folder dialog both programs use to find the game's install folder. It
// gives its answer in Tag: the folder open in the folder list, or an empty
// text on Cancel. It is hidden, not destroyed, after use, so it opens on the
// folder shown last; the first time it opens on the process's current folder.
//
// Besides the drives it offers the places a game under Wine, Bottles or
// Steam lives (GamePlaces.h), and a path field (Ctrl+L) to go straight to a
// folder. The folder list holds one item per folder, so assistive technology
// reads each by its name; the read-only path line gives the open folder as its value.
// After a refill by Enter or Backspace the folder list tells assistive
// technology which item is current; a typed path it refuses is an alert
// (lblGetPathError) and the path field's description until it is edited.
// Hidden folders (~/.wine, ~/.local) are listed when "Show hidden folders"
// is checked, in the check box (Alt+H) or the folder list's context menu.
#include <QDialog>
#include <QLineEdit>  // complete: lblGetPath and txtGetPath are used as widgets
#include <QString>
#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QEvent;
class QKeyEvent;
class QLabel;
class QListView;
class QStandardItemModel;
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
  // Adds entries after the drives, each a folder under a readable name.
  void AddPlaces(const QList<QPair<QString, QString>>& namedFolders);
  QStringList Drives() const;  // the drive list's folders, in list order

  // Windows: the drive letters. Elsewhere: the root, the home folder and the
  // mounted volumes that are folders.
  static QStringList PlatformDrives();
  // Elsewhere than on Windows: Wine prefixes, bottles, games under ~/Games
  // and Steam libraries of the user (name, folder), found from HOME,
  // WINEPREFIX and XDG_DATA_HOME.
  static QList<QPair<QString, QString>> GamePlaces();

  // Opens the folder typed in the path field; a path that is not a readable
  // folder leaves the list where it was and says why in lblGetPathError.
  bool GoToTypedPath();

  // Lists hidden folders too (or no longer), in the open folder and in every
  // folder opened after; the check box and the menu entry follow.
  void SetShowHidden(bool show);
  bool ShowHidden() const { return showHidden_; }

  void setVisible(bool visible) override;

  QComboBox* drvGetPath = nullptr;
  QLineEdit* txtGetPath = nullptr;      // a folder typed or pasted; Enter opens it
  QLabel* lblGetPathError = nullptr;    // why a typed folder could not be opened
  QLineEdit* lblGetPath = nullptr;      // read-only: the folder OK would give
  QListView* dirGetPath = nullptr;
  QCheckBox* chkShowHidden = nullptr;     // "Show &hidden folders"
  QAction* mnuShowHidden = nullptr;       // the same, in the folder list's context menu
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
  void FillFolderList();
  void ShowTypedPathProblem(const QString& text);
  void PlaceOnScreen();

  qen::FolderDialogVariant variant_;
  QStandardItemModel* model_ = nullptr;
  QString path_;  // clean form, '/' separators
  bool showHidden_ = false;
};
