// The catalogue dialogs and the accessible names of the main window.
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>

#include "ArtifactListWidget.h"
#include "FrmDialogs.h"
#include "FrmMain.h"
#include "SlotButtonWidget.h"
#include "form/MainForm.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

void SetTextKeepingCursor(QLineEdit* edit, const QString& text) {
  if (edit->text() == text) return;
  const int cursor = edit->cursorPosition();
  edit->setText(text);
  edit->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
}

}  // namespace

// The file manager shows the folder; where there is none yet the core says
// why, and nothing is made for it.
void frmMain::OpenBackupsFolder() {
  std::string folder;
  Run([&] { folder = core_->BackupsFolderToOpen(); });
  if (folder.empty()) return;
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(Q(folder))))
    core_->prompter().Message("The backups folder could not be opened in a file manager:\n" + folder, "VORNA",
                              qen::MsgIcon::Exclamation, qen::MsgButtons::Ok);
}

void frmMain::ShowAddArtifactDialog() {
  Run([&] { core_->catalogue().OpenAddArtifact(); });
  if (!core_->catalogue().state().AddArtifact.Visible) return;
  if (addArtifact_ == nullptr) {
    addArtifact_ = new frmAddArtifact(this);
    connect(addArtifact_->txtName, &QLineEdit::textEdited, this,
            [this](const QString& t) { Run([&] { core_->catalogue().SetAddArtifactName(t.toStdString()); }); });
    connect(addArtifact_->txtClassName, &QLineEdit::textEdited, this, [this](const QString& t) {
      Run([&] { core_->catalogue().SetAddArtifactClassName(t.toStdString()); });
    });
    connect(addArtifact_->cmdAdd, &QPushButton::clicked, this, [this] {
      Run([&] { core_->AddArtifactAdd(); });
      if (addArtifact_->isVisible()) addArtifact_->txtName->setFocus();
    });
    connect(addArtifact_->cmdDone, &QPushButton::clicked, this,
            [this] { Run([&] { core_->catalogue().AddArtifactDone(); }); });
  }
  RenderDialogs();
  addArtifact_->txtName->setFocus();
  addArtifact_->exec();  // until Done hides it
}

void frmMain::ShowDeleteArtifactDialog() {
  Run([&] { core_->catalogue().OpenDeleteArtifact(); });
  if (!core_->catalogue().state().DeleteArtifact.Visible) return;
  // Loaded anew each time it opens.
  deleteArtifact_ = new frmDeleteArtifact(this);
  // The selection, not the focus frame: a list that takes the focus has a
  // current row without anything being selected.
  connect(deleteArtifact_->lstDelete, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> items = deleteArtifact_->lstDelete->selectedItems();
    const int row = items.isEmpty() ? -1 : deleteArtifact_->lstDelete->row(items.front());
    Run([&] { core_->catalogue().SelectDeleteEntry(row); });
  });
  connect(deleteArtifact_->cmdDelete, &QPushButton::clicked, this, [this] {
    Run([&] { core_->DeleteArtifactDelete(); });
    if (deleteArtifact_ != nullptr) deleteArtifact_->lstDelete->setFocus();
  });
  connect(deleteArtifact_->cmdDone, &QPushButton::clicked, this,
          [this] { Run([&] { core_->catalogue().DeleteArtifactDone(); }); });
  RenderDialogs();
  deleteArtifact_->lstDelete->setFocus();
  deleteArtifact_->exec();  // until Done hides it
  delete deleteArtifact_;
  deleteArtifact_ = nullptr;
}

void frmMain::RenderDialogs() {
  const vorna::CatalogueState& st = core_->catalogue().state();
  if (addArtifact_ != nullptr) {
    QSignalBlocker a(addArtifact_->txtName);
    QSignalBlocker b(addArtifact_->txtClassName);
    SetTextKeepingCursor(addArtifact_->txtName, Q(st.AddArtifact.txtName));
    SetTextKeepingCursor(addArtifact_->txtClassName, Q(st.AddArtifact.txtClassName));
    if (!st.AddArtifact.Visible && addArtifact_->isVisible()) addArtifact_->hide();
  }
  if (deleteArtifact_ != nullptr) {
    QListWidget* list = deleteArtifact_->lstDelete;
    QSignalBlocker a(list);
    QSignalBlocker b(list->selectionModel());
    const auto& entries = st.DeleteArtifact.lstDelete;
    bool same = list->count() == static_cast<int>(entries.size());
    for (int i = 0; same && i < list->count(); ++i) {
      const auto& e = entries[static_cast<std::size_t>(i)];
      same = list->item(i)->text() == Q(e.Text) && list->item(i)->data(Qt::UserRole).toInt() == e.ItemData;
    }
    if (!same) {
      list->clear();
      for (const auto& e : entries) {
        auto* item = new QListWidgetItem(Q(e.Text));
        item->setData(Qt::UserRole, e.ItemData);
        list->addItem(item);
      }
    }
    const int selected = st.DeleteArtifact.SelectedIndex;
    if (selected >= 0 && selected < list->count()) {
      if (!list->item(selected)->isSelected()) list->setCurrentRow(selected);
    } else {
      list->clearSelection();
    }
    if (!st.DeleteArtifact.Visible && deleteArtifact_->isVisible()) deleteArtifact_->hide();
  }
}

void frmMain::SetAccessibleNames() {
  tabMain->setAccessibleName(QStringLiteral("Hands and Keys"));
  tabHands->setAccessibleName(QStringLiteral("Hands"));
  fraArtifactDisplay->setAccessibleName(QStringLiteral("Mirrowen List"));
  lblArtifactTitle->setAccessibleName(QStringLiteral("Artifact name"));
  lblArtifactDescription->setAccessibleName(QStringLiteral("Artifact description"));
  lstArtifactList->setAccessibleName(QStringLiteral("Artifacts"));
  lstArtifactList->setAccessibleDescription(
      QStringLiteral("Drag an artifact onto a slot, or press Enter to add it to the last slot."));
  barHelpBar->setAccessibleName(QStringLiteral("Help"));
  helpPanel->setAccessibleName(QStringLiteral("Help"));
  // The slot buttons are named as they are rendered.
}

void frmMain::SetKeyAccessibleNames() {
  fraKeyBindings->setAccessibleName(QStringLiteral("Key Bindings"));
  lstKeyBindings->setAccessibleName(QStringLiteral("Key Bindings"));
  lblKeyDesc->setAccessibleName(QStringLiteral("Key Name"));
  lblKeyToBind->setAccessibleName(QStringLiteral("Key to bind"));
  lblBindDesc->setAccessibleName(QStringLiteral("Bind Type"));
  lblBindDesc->setBuddy(cboBindType);
  cboBindType->setAccessibleName(QStringLiteral("Bind Type"));
  chkAdvanced->setAccessibleName(QStringLiteral("Advanced Commands"));
  optTalkSay->setAccessibleName(QStringLiteral("Say"));
  optTalkTeamSay->setAccessibleName(QStringLiteral("TeamSay"));
  lblComboType->setAccessibleName(QStringLiteral("Prompt"));
  cboActionBind->setAccessibleName(QStringLiteral("Action"));
  cboSelectHands->setAccessibleName(QStringLiteral("Hand"));
  cboArtifactList->setAccessibleName(QStringLiteral("Artifact"));
  txtTalkMessage->setAccessibleName(QStringLiteral("Message"));
}
