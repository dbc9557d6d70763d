#include "FrmMain.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>

#include "ArtifactListWidget.h"
#include "ArtifactPictures.h"
#include "ArtworkLibrary.h"
#include "FrmDialogs.h"
#include "GamePaths.h"
#include "LazyIcon.h"
#include "QtPrompter.h"
#include "SlotButtonWidget.h"
#include "TwipGeometry.h"
#include "Twips.h"
#include "form/MainForm.h"
#include "form/StartUpAhead.h"
#include "form/WindowLayout.h"

using vorna::ui::ArtifactListWidget;
using vorna::ui::SlotButtonWidget;
using vorna::ui::TabPage;
using vorna::ui::UnitsToPixels;

namespace {

// The window manager's title bar and borders, which the outer heights of the
// layout table include and Qt's window height does not.
constexpr int kTitleBarPixels = 25;
// The window's width: the tab control and the artifact frame, 11535 twips.
constexpr int kClientWidthTwips = 11535;

QString Q(const std::string& s) { return QString::fromStdString(s); }

vorna::MouseButton ToCoreButton(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return vorna::MouseButton::Left;
    case Qt::RightButton:
      return vorna::MouseButton::Right;
    case Qt::MiddleButton:
      return vorna::MouseButton::Middle;
    default:
      return vorna::MouseButton::Other;
  }
}

void RenderCombo(QComboBox* combo, const vorna::ComboState& st) {
  bool same = combo->count() == static_cast<int>(st.Entries.size());
  for (int i = 0; same && i < combo->count(); ++i) same = combo->itemText(i) == Q(st.Entries[i]);
  if (!same) {
    combo->clear();
    QStringList items;
    items.reserve(static_cast<qsizetype>(st.Entries.size()));
    for (const auto& e : st.Entries) items << Q(e);
    combo->addItems(items);
    combo->setCurrentIndex(-1);
  }
  if (combo->currentIndex() != st.ListIndex) combo->setCurrentIndex(st.ListIndex);
  if (combo->isEditable()) {
    const QString text = Q(st.Text);
    if (combo->currentText() != text) combo->setEditText(text);
  }
}

}  // namespace

frmMain::frmMain(qen::Prompter* prompter, vorna::OwnFolders folders, QWidget* parent)
    : frmMain(prompter, std::move(folders), nullptr, parent) {}

frmMain::frmMain(qen::Prompter* prompter, vorna::OwnFolders folders, std::unique_ptr<vorna::StartUpAhead> startUp,
                 QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                      Qt::WindowCloseButtonHint),
      rendered_(std::make_unique<vorna::Revisions>()) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("V.O.R.N.A."));
  setMouseTracking(true);

  if (prompter == nullptr) {
    ownPrompter_ = std::make_unique<qen::QtPrompter>(this, qen::FolderDialogVariant::Vorna);
    prompter = ownPrompter_.get();
  }
  prompter_ = prompter;
  if (folders.app.empty()) folders = vorna::OwnFolders(qen::ProgramFolder());
  programFolder_ = folders.app;
  // The start-up reads its files on a second thread while the controls are
  // made (if it did not begin before); they are shown once it is done
  // (below).
  if (!startUp) startUp = std::make_unique<vorna::StartUpAhead>(folders);

  BuildMenus();
  // The built-in drawings are unpacked on a second thread meanwhile (after
  // the menu bar, which is made with the plug-in folders set aside).
  {
    vorna::GameFolder program;
    program.gAppPath = qen::WithTrailingSeparator(programFolder_);
    pictures_ = std::make_unique<vorna::ui::ArtifactPictures>(Q(program.OtherImagePath()));
  }
  // Made when the platform takes it as the window shows (never, offscreen):
  // its pictures are copied out of the resources as they lie.
  setWindowIcon(qen::LazyIcon([] { return vorna::ui::VornaIcon(); }));
  central_ = new QWidget(this);
  central_->setObjectName(QStringLiteral("frmMainClient"));
  setCentralWidget(central_);

  tabMain = new QTabWidget(central_);
  tabMain->setObjectName(QStringLiteral("tabMain"));
  tabMain->setTabPosition(QTabWidget::West);
  vorna::ui::PlaceTwips(tabMain, 0, 0, kClientWidthTwips, 1755);
  auto* handsPage = new TabPage(tabMain);
  handsPage->setObjectName(QStringLiteral("tabMainHands"));
  keysPage_ = new TabPage(tabMain);
  keysPage_->setObjectName(QStringLiteral("tabMainKeys"));
  tabMain->addTab(handsPage, QStringLiteral("Hands"));
  tabMain->addTab(keysPage_, QStringLiteral("Keys"));
  BuildHandsTab(handsPage);
  // The Keys tab's controls are made when the tab is first chosen, or shown
  // with its signals held (below, and in the event filter).
  connect(tabMain, &QTabWidget::currentChanged, this, [this](int i) {
    if (i == 1) EnsureKeysTab();
  });
  BuildArtifactArea(central_);
  BuildArtifactUsage();
  BuildHelpBar();
  FitTexts();
  SetAccessibleNames();
  ConnectEvents();
  BuildFindKey();

  // Pointer movement over these sets the help bar's text.
  WatchPointer(central_, "frmMain");
  WatchPointer(tabMain, "tabMain");
  WatchPointer(tabMain->tabBar(), "tabMain");
  WatchPointer(handsPage, "tabMain");
  WatchPointer(keysPage_, "tabMain");
  WatchPointer(tabHands, "tabHands");
  WatchPointer(tabHands->tabBar(), "tabHands");
  for (int h = 0; h < 10; ++h) WatchPointer(tabHands->widget(h), "tabHands");
  WatchPointer(fraArtifactDisplay, "fraArtifactDisplay");
  WatchPointer(lblArtifactTitle, "lblArtifactTitle");
  WatchPointer(lblArtifactDescription, "lblArtifactDescription");
  // The list reports its own pointer movement (a drag or the help text).
  lstArtifactList->setAttribute(Qt::WA_NoMousePropagation);
  lstArtifactList->viewport()->setAttribute(Qt::WA_NoMousePropagation);

  vorna::StartUpAhead::Started started = startUp->Take(*prompter_);
  corePrompter_ = std::move(started.prompter);
  core_ = std::move(started.form);
  Render();
}

frmMain::~frmMain() = default;

// The Keys tab's controls are made when the tab is first chosen or shown (or
// a test asks for them); a tab nobody opens costs nothing at start-up.
void frmMain::EnsureKeysTab() {
  if (lstKeyBindings != nullptr) return;
  ++rendering_;
  BuildKeysTab(keysPage_);
  FitKeyTexts();
  SetKeyAccessibleNames();
  ConnectKeyEvents();
  WatchKeyPointers();
  lstKeyBindings->addAction(mnuFindKey);
  lstKeyBindings->setContextMenuPolicy(Qt::ActionsContextMenu);
  PlaceKeysInFocusChain();
  // Made while the page shows: the frame shows with it.
  if (keysPage_->isVisible()) fraKeyBindings->show();
  RenderKeyRows();
  RenderPanel();
  --rendering_;
}

vorna::ui::SlotButtonWidget* frmMain::KeySlotButton(int slot) {
  EnsureKeysTab();
  return cmdKeyBinding[slot - 1];
}

void frmMain::WatchKeyPointers() {
  WatchPointer(fraKeyBindings, "fraKeyBindings");
  WatchPointer(lstKeyBindings, "lstKeyBindings");
  WatchPointer(lstKeyBindings->viewport(), "lstKeyBindings");
  WatchPointer(lstKeyBindings->header(), "lstKeyBindings");
  WatchPointer(lblKeyDesc, "lblKeyDesc");
  WatchPointer(lblKeyToBind, "lblKeyToBind");
  WatchPointer(lblBindDesc, "lblBindDesc");
  WatchPointer(chkAdvanced, "chkAdvanced");
  WatchPointer(optTalkSay, "optTalkSay");
  WatchPointer(optTalkTeamSay, "optTalkTeamSay");
  WatchPointer(txtTalkMessage, "txtTalkMessage");
  for (auto* b : cmdKeyBinding) WatchPointer(b, "cmdKeyBinding");
  // The drop-downs and the prompt leave the help bar as it is; they must not
  // pass the pointer on to the frame behind them either.
  for (QWidget* w : std::initializer_list<QWidget*>{cboBindType, cboActionBind, cboSelectHands,
                                                     cboArtifactList, lblComboType}) {
    w->setAttribute(Qt::WA_NoMousePropagation);
    w->setMouseTracking(true);
  }
  lblComboType->installEventFilter(this);
}

// The keyboard reaches the Keys tab's controls right after the tab's page, as
// if they had been made with it: between them and the controls below the tab
// lies only the hidden Hands page, so the order a user meets is unchanged.
void frmMain::PlaceKeysInFocusChain() {
  const Qt::FocusPolicy pagePolicy = keysPage_->focusPolicy();
  keysPage_->setFocusPolicy(Qt::TabFocus);  // Qt only orders widgets that take focus
  QWidget* before = keysPage_;
  for (QObject* child : fraKeyBindings->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget == nullptr || (widget->focusPolicy() & Qt::TabFocus) == 0) continue;
    QWidget::setTabOrder(before, widget);
    before = widget;
  }
  keysPage_->setFocusPolicy(pagePolicy);
}

const vorna::FormState& frmMain::state() const { return core_->state(); }

QString frmMain::HelpText() const { return helpPanel->text(); }

void frmMain::WatchPointer(QWidget* widget, const char* controlName) {
  widget->setMouseTracking(true);
  widget->setAttribute(Qt::WA_NoMousePropagation);
  widget->installEventFilter(this);
  pointerNames_.insert(widget, QByteArray(controlName));
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == keysPage_ && event->type() == QEvent::Show) EnsureKeysTab();
  if (FindKeyEvent(watched, event)) return true;  // the key list while finding a key
  if (event->type() == QEvent::MouseMove) {
    if (finder_.Active()) return QMainWindow::eventFilter(watched, event);  // the help bar keeps the find prompt
    auto it = pointerNames_.constFind(watched);
    if (it != pointerNames_.constEnd()) {
      const std::string name = it->toStdString();
      Run([&] { core_->PointerOver(name); });
    }
  } else if (watched == lblComboType && event->type() == QEvent::MouseButtonPress) {
    Run([&] { core_->ComboTypeClick(); });
  }
  return QMainWindow::eventFilter(watched, event);
}

void frmMain::Run(const std::function<void()>& operation) {
  if (rendering_ > 0) return;  // a value set while rendering is never an edit
  if (core_ == nullptr) return;  // nor one made while the window is made
  operation();
  Render();
}

void frmMain::ConnectEvents() {
  // Menus.
  connect(mnuOpen, &QAction::triggered, this, [this] { Run([&] { core_->Open(); }); });
  connect(mnuSave, &QAction::triggered, this, [this] { Run([&] { core_->Save(); }); });
  connect(mnuSaveAs, &QAction::triggered, this, [this] { Run([&] { core_->SaveAs(); }); });
  connect(mnuResetHands, &QAction::triggered, this, [this] { Run([&] { core_->ResetHands(); }); });
  connect(mnuResetKeys, &QAction::triggered, this, [this] { Run([&] { core_->ResetKeys(); }); });
  connect(mnuExit, &QAction::triggered, this, [this] {
    if (exiting_) return;
    Run([&] { core_->Exit(); });
    exiting_ = true;
    close();
  });
  connect(mnuExport, &QAction::triggered, this, [this] { Run([&] { core_->Export(); }); });
  connect(mnuGetPath, &QAction::triggered, this,
          [this] { Run([&] { core_->SelectGameFolder(); }); });
  connect(mnuOpenBackupsFolder, &QAction::triggered, this, [this] { OpenBackupsFolder(); });
  connect(mnuAddArtifact, &QAction::triggered, this, [this] { ShowAddArtifactDialog(); });
  connect(mnuDeleteArtifact, &QAction::triggered, this, [this] { ShowDeleteArtifactDialog(); });
  connect(mnuMiniInterface, &QAction::triggered, this,
          [this] { Run([&] { core_->ToggleMiniInterface(); }); });
  connect(mnuAbout, &QAction::triggered, this, [this] {
    if (about_ == nullptr) about_ = new frmAbout(this);
    about_->exec();
  });

  // Tabs.
  connect(tabMain, &QTabWidget::currentChanged, this,
          [this](int i) { Run([&] { core_->SelectMainTab(i); }); });
  connect(tabHands, &QTabWidget::currentChanged, this,
          [this](int i) { Run([&] { core_->SelectHandTab(i); }); });

  // Slot buttons: a hand's are connected when its page is made, the keys'
  // with the Keys tab.

  // The artifact list.
  lstArtifactList->pictureFor = [this](const vorna::ArtifactItem& item) {
    const vorna::ArtifactImage* image = core_ ? core_->catalogue().FindImage(item.Icon) : nullptr;
    return image != nullptr ? pictures_->PictureFor(*image) : QIcon();
  };
  lstArtifactList->beforeDrag = [this] {
    if (rendering_ > 0) return false;
    const bool start = core_->catalogue().ArtifactDragStart();
    Render();
    return start;
  };
  // The item under the pointer is selected when a button goes down on it (so
  // a drag or a right click takes that item), and shown as a click shows it.
  connect(lstArtifactList, &ArtifactListWidget::itemPressedAt, this,
          [this](int row) { Run([&] { core_->ArtifactItemClick(row); }); });
  connect(lstArtifactList, &ArtifactListWidget::itemChosenByKey, this,
          [this](int row) { Run([&] { core_->ArtifactItemClick(row); }); });
  connect(lstArtifactList, &ArtifactListWidget::mouseReleased, this, [this](Qt::MouseButton b) {
    Run([&] { core_->ArtifactMouseUp(ToCoreButton(b)); });
  });
  connect(lstArtifactList, &ArtifactListWidget::pointerMoved, this, [this] {
    if (!finder_.Active()) Run([&] { core_->PointerOver("lstArtifactList"); });
  });

}

void frmMain::ConnectKeyEvents() {
  for (SlotButtonWidget* b : cmdKeyBinding) {
    connect(b, &SlotButtonWidget::artifactDropped, this,
            [this](int, int i) { Run([&] { core_->DropOnKeySlot(i); }); });
    connect(b, &SlotButtonWidget::slotClicked, this,
            [this](int, int i) { Run([&] { core_->keys().ClickKeySlot(i); }); });
  }

  // The key list: a click, or the keyboard moving the current row.
  connect(lstKeyBindings, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
    const int row = lstKeyBindings->indexOfTopLevelItem(item) + 1;
    if (row > 0) Run([&] { core_->keys().ShowKeyBinding(row); });
  });
  connect(lstKeyBindings, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
            if (item == nullptr || QApplication::mouseButtons() != Qt::NoButton) return;
            const int row = lstKeyBindings->indexOfTopLevelItem(item) + 1;
            if (row > 0 && row != core_->keys().state().SelectedKeyRow)
              Run([&] { core_->keys().ShowKeyBinding(row); });
          });

  // The binding editor panel.
  connect(cboBindType, &QComboBox::activated, this,
          [this](int i) { Run([&] { core_->keys().ChooseBindType(i); }); });
  connect(cboActionBind, &QComboBox::activated, this,
          [this](int i) { Run([&] { core_->keys().ChooseAction(i); }); });
  connect(cboActionBind->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    const int cursor = cboActionBind->lineEdit()->cursorPosition();
    const QString before = text;
    Run([&] { core_->keys().ActionTextChanged(text.toStdString()); });
    if (cboActionBind->currentText() == before) cboActionBind->lineEdit()->setCursorPosition(cursor);
  });
  connect(cboSelectHands, &QComboBox::activated, this,
          [this](int i) { Run([&] { core_->keys().ChooseHand(i); }); });
  connect(cboArtifactList, &QComboBox::activated, this,
          [this](int i) { Run([&] { core_->keys().ChooseSelectArtifact(i); }); });
  connect(optTalkSay, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Run([&] { core_->keys().TalkSay(); });
  });
  connect(optTalkTeamSay, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Run([&] { core_->keys().TalkTeamSay(); });
  });
  connect(txtTalkMessage, &QLineEdit::textEdited, this, [this](const QString& text) {
    const int cursor = txtTalkMessage->cursorPosition();
    Run([&] { core_->keys().TalkMessageChanged(text.toStdString()); });
    if (txtTalkMessage->text() == text) txtTalkMessage->setCursorPosition(cursor);
  });
  connect(chkAdvanced, &QCheckBox::toggled, this,
          [this](bool on) { Run([&] { core_->keys().SetAdvanced(on); }); });
}

// ---- Rendering -------------------------------------------------------------

void frmMain::Render() {
  ++rendering_;
  const vorna::Revisions rev = core_->Rev();
  vorna::Revisions& done = *rendered_;
  const bool all = !renderedOnce_;
  // The picture list comes first: buttons and list items look their
  // pictures up in it.
  if (all || rev.artifacts != done.artifacts) RenderArtifacts();
  // The hand page that shows, and the one the core shows, have their buttons.
  BuildHandPage(tabHands->currentIndex());
  BuildHandPage(core_->state().tabHands);
  if (all || rev.hands != done.hands || rev.artifacts != done.artifacts) RenderHands();
  // The Keys tab's controls, once made (they are rendered whole then).
  const bool keys = lstKeyBindings != nullptr;
  if (keys && (all || rev.keyRows != done.keyRows)) RenderKeyRows();
  if (keys && (all || rev.panel != done.panel || rev.artifacts != done.artifacts)) RenderPanel();
  if (all || rev.labels != done.labels) RenderLabels();
  // Where the shown artifact is used changes with the hands, the keys and the catalogue.
  if (all || rev.labels != done.labels || rev.hands != done.hands || rev.keyRows != done.keyRows ||
      rev.panel != done.panel || rev.artifacts != done.artifacts)
    RenderUsage();
  if (all || rev.layout != done.layout) RenderLayout();
  if (all || rev.helpBar != done.helpBar) RenderHelpBar();
  if (all || rev.dialogs != done.dialogs || rev.artifacts != done.artifacts) RenderDialogs();
  done = rev;
  renderedOnce_ = true;
  --rendering_;
}

void frmMain::RenderSlot(SlotButtonWidget* widget, const vorna::SlotButton& button,
                         const QString& accessibleName) {
  QIcon picture;
  if (!button.Picture.empty()) {
    if (const vorna::ArtifactImage* image = core_->catalogue().FindImage(button.Picture))
      picture = pictures_->PictureFor(*image);
  }
  if (picture.cacheKey() != widget->picture().cacheKey()) widget->setPicture(picture);
  widget->setTag(Q(button.Tag));
  const QString tip = Q(button.ToolTip);
  if (widget->toolTip() != tip) widget->setToolTip(tip);
  const QString name = button.Tag.empty() ? accessibleName + QStringLiteral(", empty")
                                          : accessibleName + QStringLiteral(", ") + tip;
  if (widget->accessibleName() != name) widget->setAccessibleName(name);
  if (widget->isVisibleTo(widget->parentWidget()) != button.Visible) widget->setVisible(button.Visible);
}

void frmMain::RenderHands() {
  for (int h = 0; h < 10; ++h)
    if (cmdHand[h][0] != nullptr) RenderHandPage(h);
}

void frmMain::RenderHandPage(int h) {
  const vorna::HandsState& st = core_->hands().state();
  for (int i = 1; i <= 10; ++i)
    RenderSlot(cmdHand[h][i - 1], st.cmdHand[h + 1][i], QStringLiteral("Hand %1 slot %2").arg(h + 1).arg(i));
}

void frmMain::RenderKeyRows() {
  const vorna::KeysState& st = core_->keys().state();
  QSignalBlocker block(lstKeyBindings);
  QSignalBlocker blockSelection(lstKeyBindings->selectionModel());
  const int rows = static_cast<int>(st.lstKeyBindings.size());
  while (lstKeyBindings->topLevelItemCount() > rows)
    delete lstKeyBindings->takeTopLevelItem(lstKeyBindings->topLevelItemCount() - 1);
  if (lstKeyBindings->topLevelItemCount() < rows) {
    QList<QTreeWidgetItem*> added;
    for (int r = lstKeyBindings->topLevelItemCount(); r < rows; ++r) {
      auto* item = new QTreeWidgetItem;
      item->setTextAlignment(1, Qt::AlignCenter);
      added << item;
    }
    lstKeyBindings->addTopLevelItems(added);
  }
  for (int r = 0; r < rows; ++r) {
    const vorna::KeyRow& row = st.lstKeyBindings[static_cast<std::size_t>(r)];
    QTreeWidgetItem* item = lstKeyBindings->topLevelItem(r);
    const QString key = Q(row.RowKey);
    if (item->data(0, Qt::UserRole).toString() != key) item->setData(0, Qt::UserRole, key);
    const QString text = Q(row.Text);
    if (item->text(0) != text) item->setText(0, text);
    for (int c = 0; c < 6; ++c) {
      const QString cell = Q(row.Cells[static_cast<std::size_t>(c)]);
      if (item->text(c + 1) != cell) {
        item->setText(c + 1, cell);
        // A detail wider than its column is readable whole in its tooltip.
        item->setToolTip(c + 1, cell);
      }
    }
  }
  QTreeWidgetItem* selected =
      st.SelectedKeyRow >= 1 && st.SelectedKeyRow <= rows ? lstKeyBindings->topLevelItem(st.SelectedKeyRow - 1)
                                                         : nullptr;
  if (lstKeyBindings->currentItem() != selected) {
    if (selected != nullptr) {
      lstKeyBindings->setCurrentItem(selected);
    } else {
      lstKeyBindings->clearSelection();
      lstKeyBindings->setCurrentItem(nullptr);
    }
  }
  if (selected != nullptr && !selected->isSelected()) selected->setSelected(true);
}

void frmMain::RenderPanel() {
  const vorna::KeysState& st = core_->keys().state();
  const vorna::KeyPanelState& p = st.Panel;
  std::vector<std::unique_ptr<QSignalBlocker>> blocks;
  for (QObject* o : std::initializer_list<QObject*>{cboBindType, cboActionBind, cboActionBind->lineEdit(),
                                                     cboSelectHands, cboArtifactList, chkAdvanced,
                                                     optTalkSay, optTalkTeamSay, txtTalkMessage})
    blocks.push_back(std::make_unique<QSignalBlocker>(o));

  lblKeyToBind->setText(Q(p.lblKeyToBind));
  lblComboType->setText(Q(p.lblComboType));
  RenderCombo(cboBindType, p.cboBindType);
  RenderCombo(cboActionBind, p.cboActionBind);
  RenderCombo(cboSelectHands, p.cboSelectHands);
  RenderCombo(cboArtifactList, p.cboArtifactList);
  if (chkAdvanced->isChecked() != p.chkAdvanced) chkAdvanced->setChecked(p.chkAdvanced);
  // Option buttons of one group: only a selected one can be set; when the
  // core clears both, exclusivity is lifted for the moment.
  if (optTalkSay->isChecked() != p.optTalkSay || optTalkTeamSay->isChecked() != p.optTalkTeamSay) {
    optTalkSay->setAutoExclusive(false);
    optTalkTeamSay->setAutoExclusive(false);
    optTalkSay->setChecked(p.optTalkSay);
    optTalkTeamSay->setChecked(p.optTalkTeamSay);
    optTalkSay->setAutoExclusive(true);
    optTalkTeamSay->setAutoExclusive(true);
  }
  if (txtTalkMessage->text() != Q(p.txtTalkMessage)) txtTalkMessage->setText(Q(p.txtTalkMessage));

  const vorna::PanelVisibility& v = p.Visible;
  // The key's name is large and bold; its label takes the height of the
  // longest name the first time the panel shows (its font is loaded then).
  if (v.lblKeyToBind && !keyLabelFitted_) {
    keyLabelFitted_ = true;
    const QString text = lblKeyToBind->text();
    lblKeyToBind->setText(QStringLiteral("Mouse Wheel Down"));
    const int needed = lblKeyToBind->heightForWidth(lblKeyToBind->width());
    if (needed > lblKeyToBind->height()) lblKeyToBind->resize(lblKeyToBind->width(), needed);
    lblKeyToBind->setText(text);
  }
  auto show = [](QWidget* w, bool visible) {
    if (w->isVisibleTo(w->parentWidget()) != visible) w->setVisible(visible);
  };
  show(lblKeyDesc, v.lblKeyDesc);
  show(lblKeyToBind, v.lblKeyToBind);
  show(lblBindDesc, v.lblBindDesc);
  show(cboBindType, v.cboBindType);
  show(chkAdvanced, v.chkAdvanced);
  show(optTalkSay, v.optTalkSay);
  show(optTalkTeamSay, v.optTalkTeamSay);
  show(lblComboType, v.lblComboType);
  show(cboActionBind, v.cboActionBind);
  show(cboSelectHands, v.cboSelectHands);
  show(cboArtifactList, v.cboArtifactList);
  show(txtTalkMessage, v.txtTalkMessage);
  for (int i = 1; i <= 5; ++i)
    RenderSlot(cmdKeyBinding[i - 1], st.cmdKeyBinding[i], QStringLiteral("Key artifact %1").arg(i));
}

void frmMain::RenderArtifacts() {
  const vorna::CatalogueState& st = core_->catalogue().state();
  QSignalBlocker block(lstArtifactList);
  QSignalBlocker blockSelection(lstArtifactList->selectionModel());
  lstArtifactList->SetItems(st.lstArtifactList);
  lstArtifactList->SetSelectedRow(st.SelectedArtifact);
}

void frmMain::RenderLabels() {
  const vorna::CatalogueState& st = core_->catalogue().state();
  lblArtifactTitle->setText(Q(st.lblArtifactTitle));
  // A long title takes the room to its right rather than being cut.
  const int wanted = lblArtifactTitle->sizeHint().width();
  const int room = fraArtifactDisplay->width() - lblArtifactTitle->x() - 8;
  const int designed = qen::TwipsToPixels(2895);
  lblArtifactTitle->resize(std::clamp(wanted, designed, std::max(designed, room)), lblArtifactTitle->height());
  lblArtifactDescription->SetWholeText(Q(st.lblArtifactDescription));
}

void frmMain::RenderLayout() {
  const vorna::FormState& st = core_->state();
  {
    QSignalBlocker a(tabMain);
    QSignalBlocker b(tabHands);
    QSignalBlocker c(mnuMiniInterface);
    if (tabMain->currentIndex() != st.tabMain) tabMain->setCurrentIndex(st.tabMain);
    if (tabHands->currentIndex() != st.tabHands) tabHands->setCurrentIndex(st.tabHands);
    if (mnuMiniInterface->isChecked() != st.mnuMiniInterface) mnuMiniInterface->setChecked(st.mnuMiniInterface);
  }
  ArrangeWindow();
}

void frmMain::RenderHelpBar() { helpPanel->setText(Q(core_->state().barHelpBar)); }

void frmMain::ArrangeWindow() {
  const vorna::WindowLayout& layout = core_->state().Layout;
  const int menuHeight = menuBar()->sizeHint().height();
  const int barHeight = barHelpBar->sizeHint().height();
  // The platform's menu bar and help bar may be taller than the designed
  // ones; the window then grows by the same amount for every row of the
  // layout table, so the rows keep their differences and nothing is cut.
  if (extraHeight_ < 0) {
    extraHeight_ = 0;
    for (bool mini : {false, true})
      for (int tab : {0, 1}) {
        const vorna::WindowLayout row = vorna::LayoutFor(mini, tab);
        const int needed =
            menuHeight + UnitsToPixels(row.fraArtifactDisplayTop + row.fraArtifactDisplayHeight) + barHeight;
        extraHeight_ = std::max(extraHeight_, needed - (qen::TwipsToPixels(row.windowHeight) - kTitleBarPixels));
      }
  }
  const int width = qen::TwipsToPixels(kClientWidthTwips);
  const int height = qen::TwipsToPixels(layout.windowHeight) - kTitleBarPixels + extraHeight_;
  // In the layout table's order: window height, frame top, tab control
  // height, list top, frame height.
  setFixedSize(width, height);
  const int frameTop = UnitsToPixels(layout.fraArtifactDisplayTop);
  fraArtifactDisplay->move(0, frameTop);
  tabMain->resize(width, UnitsToPixels(layout.tabMainHeight));
  lstArtifactList->move(lstArtifactList->x(), qen::TwipsToPixels(layout.lstArtifactListTop));
  fraArtifactDisplay->resize(
      width, UnitsToPixels(layout.fraArtifactDisplayTop + layout.fraArtifactDisplayHeight) - frameTop);
  lstArtifactList->raise();
}

// ---- Closing ----------------------------------------------------------------

void frmMain::closeEvent(QCloseEvent* event) {
  // The exit questions, then the program ends: closing cannot be cancelled.
  if (!exiting_) {
    exiting_ = true;
    Run([&] { core_->Exit(); });
  }
  if (addArtifact_ != nullptr) addArtifact_->hide();
  if (about_ != nullptr) about_->hide();
  event->accept();
}

void frmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (centred_) return;
  centred_ = true;
  // Centred on the screen when it first opens.
  if (QScreen* screen = this->screen()) {
    const QRect available = screen->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveCenter(available.center());
    move(frame.topLeft());
  }
}
