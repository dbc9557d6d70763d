#include "FolderDialog.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStorageInfo>
#include <QStyle>
#include <QVBoxLayout>

#include "GamePlaces.h"
#include "Twips.h"

namespace {

constexpr int kWidthTwips = 4350;
constexpr int kVornaHeightTwips = 3870;
constexpr int kTarnholdHeightTwips = 4005;
constexpr int kFolderRole = Qt::UserRole + 1;  // an item's full path, clean form

Qt::CaseSensitivity PathCase() {
#ifdef _WIN32
  return Qt::CaseInsensitive;
#else
  return Qt::CaseSensitive;
#endif
}

QString CleanFolder(const QString& folder) {
  if (folder.trimmed().isEmpty()) return {};
  return QDir::cleanPath(QDir(QDir::fromNativeSeparators(folder)).absolutePath());
}

bool FolderIsReadable(const QString& cleanPath) {
  if (cleanPath.isEmpty()) return false;
  const QFileInfo info(cleanPath);
#ifdef _WIN32
  return info.isDir() && info.isReadable();
#else
  return info.isDir() && info.isReadable() && info.isExecutable();  // listing needs both
#endif
}

// True when path is root itself or lies below it.
bool IsBelow(const QString& path, const QString& root) {
  if (path.compare(root, PathCase()) == 0) return true;
  const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
  return path.startsWith(prefix, PathCase());
}

// The folder list. Qt's list view tells assistive technology that the
// current item has the focus whenever the current item changes, also while
// the focus is in the drive list or the path field, whose choices refill the
// folder list: a screen reader would leave the control the user is in for a
// folder. This one says so only while it has the focus.
class FolderListView : public QListView {
 public:
  using QListView::QListView;

  // Tells assistive technology which item is current, when the list has the
  // focus: after a refill, the items named before are gone.
  void AnnounceCurrentItem() {
    const QModelIndex current = currentIndex();
    if (!hasFocus() || !current.isValid()) return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(current.row());  // no row is hidden: the row is the item's place among the children
    QAccessible::updateAccessibility(&focus);
  }

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
    QAbstractItemView::currentChanged(current, previous);  // not QListView's: it announces unasked
    AnnounceCurrentItem();
  }
};

// The refusal of a typed path is an alert for assistive technology: its
// role says so, its name says what failed and its description why.
class AlertLabelAccessible : public QAccessibleWidget {
 public:
  explicit AlertLabelAccessible(QWidget* label) : QAccessibleWidget(label, QAccessible::AlertMessage) {}
};

QAccessibleInterface* AlertLabelFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("QLabel") && object->objectName() == QLatin1String("lblGetPathError") &&
      qobject_cast<frmGetQENPath*>(object->parent()))
    return new AlertLabelAccessible(static_cast<QWidget*>(object));
  return nullptr;
}

QString DriveText(const QString& root) {
  QString text = QDir::toNativeSeparators(root);
#ifdef _WIN32
  text = text.left(2).toLower();  // "c:", as drive lists show them
  const QStorageInfo volume(root);
  if (volume.isValid() && volume.isReady() && !volume.name().isEmpty())
    text += QStringLiteral(" [%1]").arg(volume.name());
#endif
  return text;
}

}  // namespace

frmGetQENPath::frmGetQENPath(QWidget* parent, qen::FolderDialogVariant variant)
    : QDialog(parent), variant_(variant) {
  setObjectName(QStringLiteral("frmGetQENPath"));
  setWindowTitle(QStringLiteral("Find Qen Path..."));
  // A fixed dialog frame: title and close button, no minimise or maximise.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

  drvGetPath = new QComboBox(this);
  drvGetPath->setObjectName(QStringLiteral("drvGetPath"));
  drvGetPath->setAccessibleName(QStringLiteral("Drive"));
  drvGetPath->setToolTip(QStringLiteral("Drive, volume, Wine prefix, bottle, game folder or Steam library"));

  txtGetPath = new QLineEdit(this);
  txtGetPath->setObjectName(QStringLiteral("txtGetPath"));
  txtGetPath->setAccessibleName(QStringLiteral("Go to folder"));
  txtGetPath->setPlaceholderText(QStringLiteral("Type or paste a folder, then Enter (Ctrl+L)"));
  txtGetPath->setToolTip(QStringLiteral("Type or paste the path of a folder and press Enter to open it (Ctrl+L)"));
  txtGetPath->setClearButtonEnabled(true);
  auto* goTo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this);
  connect(goTo, &QShortcut::activated, this, [this] {
    txtGetPath->setFocus(Qt::ShortcutFocusReason);
    txtGetPath->selectAll();
  });
  connect(txtGetPath, &QLineEdit::returnPressed, this, &frmGetQENPath::GoToTypedPath);
  connect(txtGetPath, &QLineEdit::textEdited, this, [this] {
    if (lblGetPathError->isHidden()) return;
    lblGetPathError->hide();
    txtGetPath->setAccessibleDescription({});  // back to its tool tip
  });

  static const bool alertRole = (QAccessible::installFactory(AlertLabelFactory), true);
  (void)alertRole;
  lblGetPathError = new QLabel(this);
  lblGetPathError->setObjectName(QStringLiteral("lblGetPathError"));
  lblGetPathError->setAccessibleName(QStringLiteral("Folder not opened"));
  lblGetPathError->setTextFormat(Qt::PlainText);
  lblGetPathError->setWordWrap(true);
  lblGetPathError->hide();

  lblGetPath = new QLineEdit(this);
  lblGetPath->setObjectName(QStringLiteral("lblGetPath"));
  lblGetPath->setAccessibleName(QStringLiteral("Open folder"));
  lblGetPath->setReadOnly(true);
  lblGetPath->setFrame(false);
  lblGetPath->setFocusPolicy(Qt::TabFocus);  // reachable to read it, not in the way
  lblGetPath->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));

  model_ = new QStandardItemModel(this);

  dirGetPath = new FolderListView(this);
  dirGetPath->setObjectName(QStringLiteral("dirGetPath"));
  dirGetPath->setAccessibleName(QStringLiteral("Folder"));
  dirGetPath->setToolTip(QStringLiteral("Double-click a folder to open it"));
  dirGetPath->setModel(model_);
  dirGetPath->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dirGetPath->setSelectionMode(QAbstractItemView::SingleSelection);
  dirGetPath->setUniformItemSizes(true);
  dirGetPath->installEventFilter(this);

  chkShowHidden = new QCheckBox(QStringLiteral("Show &hidden folders"), this);
  chkShowHidden->setObjectName(QStringLiteral("chkShowHidden"));
  chkShowHidden->setAccessibleName(QStringLiteral("Show hidden folders"));
  chkShowHidden->setToolTip(QStringLiteral("List folders whose names start with a dot, such as .wine (Alt+H)"));
  mnuShowHidden = new QAction(QStringLiteral("Show &Hidden Folders"), dirGetPath);
  mnuShowHidden->setObjectName(QStringLiteral("mnuShowHidden"));
  mnuShowHidden->setCheckable(true);
  dirGetPath->addAction(mnuShowHidden);
  dirGetPath->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(chkShowHidden, &QCheckBox::toggled, this, &frmGetQENPath::SetShowHidden);
  connect(mnuShowHidden, &QAction::toggled, this, &frmGetQENPath::SetShowHidden);

  cmdGetPathOK = new QPushButton(QStringLiteral("&OK"), this);
  cmdGetPathOK->setObjectName(QStringLiteral("cmdGetPathOK"));
  cmdGetPathOK->setAccessibleName(QStringLiteral("OK"));
  cmdGetPathCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cmdGetPathCancel->setObjectName(QStringLiteral("cmdGetPathCancel"));
  cmdGetPathCancel->setAccessibleName(QStringLiteral("Cancel"));
  // Enter in the folder list opens a folder, so no button takes Enter there.
  cmdGetPathOK->setAutoDefault(false);
  cmdGetPathCancel->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdGetPathOK);
  buttons->addWidget(cmdGetPathCancel);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(6);
  layout->addWidget(drvGetPath);
  layout->addWidget(txtGetPath);
  layout->addWidget(lblGetPathError);
  layout->addWidget(lblGetPath);
  layout->addWidget(dirGetPath, 1);
  layout->addWidget(chkShowHidden);
  layout->addLayout(buttons);

  setFixedSize(qen::TwipsSize(
      kWidthTwips, variant_ == qen::FolderDialogVariant::Tarnhold ? kTarnholdHeightTwips : kVornaHeightTwips));

  connect(drvGetPath, &QComboBox::currentIndexChanged, this, &frmGetQENPath::drvGetPath_Change);
  connect(dirGetPath, &QListView::doubleClicked, this, &frmGetQENPath::dirGetPath_Open);
  connect(cmdGetPathOK, &QPushButton::clicked, this, &frmGetQENPath::cmdGetPathOK_Click);
  connect(cmdGetPathCancel, &QPushButton::clicked, this, &frmGetQENPath::reject);

  SetDrives(PlatformDrives());
  AddPlaces(GamePlaces());
  if (!SetPath(QDir::currentPath()) && !SetPath(QDir::homePath())) SetPath(QDir::rootPath());
  dirGetPath->setFocus();
}

QString frmGetQENPath::Path() const { return QDir::toNativeSeparators(path_); }

bool frmGetQENPath::SetPath(const QString& folder) {
  const QString clean = CleanFolder(folder);
  if (!FolderIsReadable(clean)) return false;
  path_ = clean;
  FillFolderList();
  const QString shown = Path();
  lblGetPath->setText(shown);
  lblGetPath->setCursorPosition(static_cast<int>(shown.size()));  // the end names the folder
  lblGetPath->setToolTip(shown);
  dirGetPath->setAccessibleDescription(QStringLiteral("Folders in %1").arg(shown));
  ShowDriveOf(clean);
  return true;
}

// One item per folder in the open folder, ".." first (none at a root), the
// rest by name: a flat list, so that every folder is an item of its own for
// the view and for assistive technology alike.
void frmGetQENPath::FillFolderList() {
  model_->clear();
  const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
  const QDir dir(path_);
  if (!dir.isRoot()) {
    auto* up = new QStandardItem(folderIcon, QStringLiteral(".."));
    up->setData(QFileInfo(path_).absolutePath(), kFolderRole);
    up->setData(QStringLiteral(".. (the folder above)"), Qt::AccessibleTextRole);
    up->setEditable(false);
    model_->appendRow(up);
  }
  QDir::Filters filters = QDir::AllDirs | QDir::NoDotAndDotDot;
  if (showHidden_) filters |= QDir::Hidden;
  const QFileInfoList entries = dir.entryInfoList(filters, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
  for (const QFileInfo& entry : entries) {
    auto* item = new QStandardItem(folderIcon, entry.fileName());
    item->setData(QDir::cleanPath(entry.absoluteFilePath()), kFolderRole);
    item->setEditable(false);
    model_->appendRow(item);
  }
  // The list's accessible interface keeps the items it has handed out and
  // hears of a refill only while assistive technology is active. Tell it
  // always, so that whoever asks next is given the folders shown now; and
  // before the first item becomes current, whose announcement (while the
  // list has the focus) must name an item that stays.
  if (QAccessibleInterface* list = QAccessible::queryAccessibleInterface(dirGetPath)) {
    if (QAccessibleTableInterface* table = list->tableInterface()) {
      QAccessibleTableModelChangeEvent reset(dirGetPath, QAccessibleTableModelChangeEvent::ModelReset);
      table->modelChange(&reset);
    }
  }
  // The first item is current, none is selected.
  dirGetPath->selectionModel()->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::Clear);
}

bool frmGetQENPath::GoToTypedPath() {
  QString typed = txtGetPath->text().trimmed();
  if (typed.isEmpty()) return false;
  // "~" is the home folder (on Windows followed by either separator); a relative
  // path starts at the open folder.
  if (typed == QLatin1String("~") || typed.startsWith(QLatin1String("~/")) ||
      (QDir::separator() == QLatin1Char('\\') && typed.startsWith(QLatin1String("~\\"))))
    typed = QDir::homePath() + typed.mid(1);
  const QString full = QDir::cleanPath(QDir(path_).absoluteFilePath(QDir::fromNativeSeparators(typed)));
  const QFileInfo info(full);
  const QString shown = QDir::toNativeSeparators(full);
  if (!info.exists()) {
    ShowTypedPathProblem(QStringLiteral("There is no folder %1.").arg(shown));
    return false;
  }
  if (!info.isDir()) {
    ShowTypedPathProblem(QStringLiteral("%1 is a file, not a folder.").arg(shown));
    return false;
  }
  if (!SetPath(full)) {
    ShowTypedPathProblem(QStringLiteral("The folder %1 cannot be read.").arg(shown));
    return false;
  }
  if (!lblGetPathError->isHidden()) {
    lblGetPathError->hide();
    txtGetPath->setAccessibleDescription({});
  }
  txtGetPath->clear();
  dirGetPath->setFocus(Qt::OtherFocusReason);
  // The list itself was announced as focused; then the folder that is current.
  static_cast<FolderListView*>(dirGetPath)->AnnounceCurrentItem();
  return true;
}

// The refusal is said three ways, for every refusal, also one that repeats
// the last: the label, an alert, appears (AT-SPI forwards no Alert event, but
// an alert that starts showing); the field the user stays in to correct the
// path takes the refusal as its description (screen readers speak a change of
// the focused control's description); and the Alert event for bridges that
// forward it.
void frmGetQENPath::ShowTypedPathProblem(const QString& text) {
  lblGetPathError->setText(text);
  lblGetPathError->setAccessibleDescription(text);
  txtGetPath->setFocus(Qt::OtherFocusReason);
  txtGetPath->selectAll();
  if (lblGetPathError->isVisible()) {
    QAccessibleEvent shown(lblGetPathError, QAccessible::ObjectShow);  // shown again, for the new refusal
    QAccessible::updateAccessibility(&shown);
  } else {
    lblGetPathError->show();
  }
  txtGetPath->setAccessibleDescription(text);
  QAccessibleEvent alert(lblGetPathError, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

void frmGetQENPath::SetShowHidden(bool show) {
  {
    const QSignalBlocker blockBox(chkShowHidden);
    const QSignalBlocker blockEntry(mnuShowHidden);
    chkShowHidden->setChecked(show);
    mnuShowHidden->setChecked(show);
  }
  if (show == showHidden_) return;
  showHidden_ = show;
  if (path_.isEmpty()) return;
  // The folder the user was on stays current where it is still listed.
  const QString current = dirGetPath->currentIndex().data(kFolderRole).toString();
  FillFolderList();
  for (int row = 0; row < model_->rowCount(); ++row) {
    const QModelIndex index = model_->index(row, 0);
    if (index.data(kFolderRole).toString() == current && index.data().toString() != QLatin1String("..")) {
      dirGetPath->selectionModel()->setCurrentIndex(index, QItemSelectionModel::Clear);  // announced as it moves
      break;
    }
  }
}

void frmGetQENPath::SetDrives(const QStringList& roots) {
  const QSignalBlocker block(drvGetPath);
  drvGetPath->clear();
  for (const QString& root : roots) {
    const QString clean = CleanFolder(root);
    if (clean.isEmpty()) continue;
    drvGetPath->addItem(DriveText(clean), clean);
  }
  if (!path_.isEmpty()) ShowDriveOf(path_);
}

void frmGetQENPath::AddPlaces(const QList<QPair<QString, QString>>& namedFolders) {
  const QSignalBlocker block(drvGetPath);
  const QStringList known = Drives();
  for (const auto& [name, folder] : namedFolders) {
    const QString clean = CleanFolder(folder);
    if (clean.isEmpty() || known.contains(clean, PathCase())) continue;
    drvGetPath->addItem(name, clean);
    drvGetPath->setItemData(drvGetPath->count() - 1, QDir::toNativeSeparators(clean), Qt::ToolTipRole);
  }
  if (!path_.isEmpty()) ShowDriveOf(path_);
}

QList<QPair<QString, QString>> frmGetQENPath::GamePlaces() {
  QList<QPair<QString, QString>> places;
#ifndef _WIN32
  for (const qen::GamePlace& p : qen::FindGamePlaces(qen::GamePlaceSources::FromProcess()))
    places.append({QString::fromStdString(p.name), QString::fromStdString(p.folder)});
#endif
  return places;
}

QStringList frmGetQENPath::Drives() const {
  QStringList roots;
  for (int i = 0; i < drvGetPath->count(); ++i) roots << drvGetPath->itemData(i).toString();
  return roots;
}

QStringList frmGetQENPath::PlatformDrives() {
  QStringList roots;
  const auto addOnce = [&roots](const QString& folder) {
    const QString clean = CleanFolder(folder);
    if (clean.isEmpty()) return;
    for (const QString& known : roots)
      if (known.compare(clean, PathCase()) == 0) return;
    roots << clean;
  };
#ifdef _WIN32
  for (const QFileInfo& drive : QDir::drives()) addOnce(drive.absoluteFilePath());
#else
  addOnce(QDir::rootPath());
  addOnce(QDir::homePath());
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    // Containers bind single files (hosts, resolv.conf) as "volumes": folders
    // only, and only those the user may open (not an EFI partition mounted
    // for root alone, nor another user's media).
    const QFileInfo root(volume.rootPath());
    if (!volume.isValid() || !root.isDir() || !root.isReadable() || !root.isExecutable()) continue;
    addOnce(volume.rootPath());
  }
#endif
  return roots;
}

void frmGetQENPath::ShowDriveOf(const QString& cleanPath) {
  int best = -1;
  qsizetype bestLength = -1;
  for (int i = 0; i < drvGetPath->count(); ++i) {
    const QString root = drvGetPath->itemData(i).toString();
    if (IsBelow(cleanPath, root) && root.size() > bestLength) {
      best = i;
      bestLength = root.size();
    }
  }
  const QSignalBlocker block(drvGetPath);
  drvGetPath->setCurrentIndex(best);
}

void frmGetQENPath::drvGetPath_Change(int index) {
  if (index < 0) return;
  // A drive that cannot be read (no medium, gone, no permission) leaves the
  // folder list where it was; the drive list stays on it, so that the next
  // arrow key moves on from there.
  SetPath(drvGetPath->itemData(index).toString());
}

void frmGetQENPath::dirGetPath_Open(const QModelIndex& index) {
  if (!index.isValid()) return;
  SetPath(index.data(kFolderRole).toString());
}

void frmGetQENPath::cmdGetPathOK_Click() {
  Tag = Path();
  accept();
}

void frmGetQENPath::reject() {
  Tag.clear();
  QDialog::reject();
}

void frmGetQENPath::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    if (variant_ == qen::FolderDialogVariant::Vorna) cmdGetPathCancel->click();
    event->accept();  // Tarnhold's Cancel is not pressed by Esc
    return;
  }
  QDialog::keyPressEvent(event);
}

bool frmGetQENPath::eventFilter(QObject* watched, QEvent* event) {
  if (watched == dirGetPath && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      dirGetPath_Open(dirGetPath->currentIndex());
      return true;
    }
    if (key->key() == Qt::Key_Backspace) {
      const QFileInfo here(path_);
      if (!QDir(path_).isRoot()) SetPath(here.absolutePath());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmGetQENPath::setVisible(bool visible) {
  if (visible && !isVisible()) PlaceOnScreen();
  QDialog::setVisible(visible);
}

void frmGetQENPath::PlaceOnScreen() {
  QRect area;
  QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  if (variant_ == qen::FolderDialogVariant::Tarnhold && owner && owner->isVisible()) {
    area = owner->frameGeometry();
  } else {
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    area = screen->availableGeometry();
  }
  const QSize frame = frameGeometry().size().expandedTo(size());
  move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
}
