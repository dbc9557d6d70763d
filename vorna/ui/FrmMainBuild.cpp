// The main window's controls: menus, the two tabs, the artifact area and the
// help bar, at the places the designer gave them.
#include <QAction>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

#include "ArtifactListWidget.h"
#include "FrmMain.h"
#include "StylePictures.h"
#include "SlotButtonWidget.h"
#include "TwipGeometry.h"
#include "WideComboBox.h"
#include "Twips.h"
#include "form/MainForm.h"

using vorna::ui::ArtifactListWidget;
using vorna::ui::GrowToFitText;
using vorna::ui::PlaceTwips;
using vorna::ui::SlotButtonWidget;
using vorna::ui::TabPage;
using vorna::ui::WideComboBox;

namespace {

// The action gets the name of the member that holds it, so it can be looked up by object name. The
// menu owns the action; the caller only keeps the pointer.
QAction* MenuEntry(QMenu* menu, const char* name, const QString& caption) {
  auto* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

// Gives back the pointer with its own type, so a control can be created, named and stored in its
// member in a single expression.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

// Only creates and names the entries; no action is connected here. The entries appear in the order
// they are added, so moving a line moves the command on screen.
void frmMain::BuildMenus() {
  // The window's group boxes draw their frames from the style's picture.
  QMenuBar* bar = qen::MakeMenuBar(*this, {.groupBoxFrame = true});
  bar->setObjectName(QStringLiteral("mnuBar"));

  mnuFile = bar->addMenu(QStringLiteral("&File"));
  mnuFile->setObjectName(QStringLiteral("mnuFile"));
  mnuOpen = MenuEntry(mnuFile, "mnuOpen", QStringLiteral("&Open"));
  mnuSave = MenuEntry(mnuFile, "mnuSave", QStringLiteral("&Save"));
  mnuSaveAs = MenuEntry(mnuFile, "mnuSaveAs", QStringLiteral("Save &As"));
  mnuFile->addSeparator();
  mnuResetHands = MenuEntry(mnuFile, "mnuResetHands", QStringLiteral("Reset &Hands"));
  mnuResetKeys = MenuEntry(mnuFile, "mnuResetKeys", QStringLiteral("Reset &Keys"));
  mnuFile->addSeparator();
  mnuExit = MenuEntry(mnuFile, "mnuExit", QStringLiteral("E&xit"));

  // A command on the menu bar itself, not a menu.
  mnuExport = bar->addAction(QStringLiteral("&Use these settings"));
  mnuExport->setObjectName(QStringLiteral("mnuExport"));

  mnuOptions = bar->addMenu(QStringLiteral("&Options"));
  mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
  mnuGetPath = MenuEntry(mnuOptions, "mnuGetPath", QStringLiteral("Set Qen &Path"));
  mnuOpenBackupsFolder = MenuEntry(mnuOptions, "mnuOpenBackupsFolder", QStringLiteral("Open &Backups Folder"));
  mnuOptions->addSeparator();
  mnuAddArtifact = MenuEntry(mnuOptions, "mnuAddArtifact", QStringLiteral("&Add Artifact"));
  mnuDeleteArtifact = MenuEntry(mnuOptions, "mnuDeleteArtifact", QStringLiteral("&Delete Artifact"));
  mnuOptions->addSeparator();
  mnuMiniInterface = MenuEntry(mnuOptions, "mnuMiniInterface", QStringLiteral("&Mini Interface"));
  // Qt flips the check mark itself each time the user chooses a checkable entry.
  mnuMiniInterface->setCheckable(true);

  mnuAbout = bar->addAction(QStringLiteral("&About"));
  mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
}

// Makes ten empty pages and leaves cmdHand null; BuildHandPage fills a page later. Page index h
// stands for hand h + 1, and that order must stay, because the pages are fetched by index.
void frmMain::BuildHandsTab(TabPage* page) {
  tabHands = Named(new QTabWidget, "tabHands");
  tabHands->setUsesScrollButtons(true);
  tabHands->setDocumentMode(false);
  page->PlaceChild(tabHands, 480, 120, 10935, 1575);
  for (int h = 0; h < 10; ++h) {
    auto* handPage = new TabPage(tabHands);
    handPage->setObjectName(QStringLiteral("tabHandsPage%1").arg(h + 1));
    tabHands->addTab(handPage, QStringLiteral("Hand %1").arg(h + 1));
  }
}

// A hand's buttons are made when its page is first shown or a button of it is
// first asked for; a page nobody looks at costs nothing at start-up.
void frmMain::BuildHandPage(int h) {
  // The first button stands for the whole page, since the loop below makes all ten together. Later
  // calls end here, before the counter is touched, so HandButton can call this each time.
  if (cmdHand[h][0] != nullptr) return;
  // Raised while the page is built and lowered on the last line, so any return added in between
  // must lower it too. Being a count and not a flag, it still holds when a build happens inside a
  // render.
  ++rendering_;
  // The cast is sound because BuildHandsTab puts nothing but TabPage objects into tabHands.
  auto* handPage = static_cast<TabPage*>(tabHands->widget(h));
  // One name serves all ten buttons of a hand, for example cmdHand3 for h = 2. The local keeps the
  // text alive while the loop passes its raw pointer on.
  const QByteArray pointerName = "cmdHand" + QByteArray::number(h + 1);
  // The keyboard reaches the buttons right after their page, as if they had
  // been made with it (the page takes no focus, so it lends itself the
  // policy for the moment: Qt only orders widgets that take focus).
  const Qt::FocusPolicy pagePolicy = handPage->focusPolicy();
  handPage->setFocusPolicy(Qt::TabFocus);
  QWidget* before = handPage;
  for (int i = 0; i < 10; ++i) {
    auto* button = new SlotButtonWidget(h + 1, i + 1, handPage);
    button->setObjectName(QStringLiteral("cmdHand%1_%2").arg(h + 1).arg(i + 1));
    // The buttons stand 1080 apart and are 975 wide, which leaves gaps of 105. The tenth starts at
    // 120 + 9 * 1080 = 9840 and ends at 10815, inside the 10935 given to tabHands.
    handPage->PlaceChild(button, 120 + i * 1080, 480, 975, 975);
    // The call is needed even for the button that shows: Qt keeps a child hidden when it is added
    // to a parent already on screen, until it is shown explicitly.
    button->setVisible(i == 0);
    // Each button is chained behind the one before it, giving page, button 1, button 2 and so on
    // up to button 10.
    QWidget::setTabOrder(before, button);
    before = button;
    cmdHand[h][i] = button;
    WatchPointer(button, pointerName.constData());
    // The inner lambda holds hand and slot by reference, so Run has to call it before returning.
    // Naming this window as the receiver ends the connection when the window goes.
    connect(button, &SlotButtonWidget::artifactDropped, this,
            [this](int hand, int slot) { Run([&] { core_->DropOnHandSlot(hand, slot); }); });
    connect(button, &SlotButtonWidget::slotClicked, this,
            [this](int hand, int slot) { Run([&] { core_->hands().ClickHandSlot(hand, slot); }); });
  }
  // Put back only after the chain is complete, because the first link starts at the page itself.
  handPage->setFocusPolicy(pagePolicy);
  // Render shows just what changed since its last call, so a page made late has to be filled from
  // the core's present state here.
  RenderHandPage(h);
  --rendering_;
}

// Counts from 1 while the array counts from 0: hand 3, slot 7 is cmdHand[2][6]. Neither number is
// checked, so both must lie in 1 to 10, and BuildHandsTab must have run.
vorna::ui::SlotButtonWidget* frmMain::HandButton(int hand, int slot) {
  BuildHandPage(hand - 1);
  return cmdHand[hand - 1][slot - 1];
}

// Several controls share one spot in the lower panel: the three combo boxes on the right and the
// talk message start at the same point, the slot buttons cover that area too, and the check box
// lies over the Say button. Whatever shows them must therefore pick one set at a time.
void frmMain::BuildKeysTab(TabPage* page) {
  fraKeyBindings = Named(new QGroupBox(QStringLiteral("Key Bindings")), "fraKeyBindings");
  page->PlaceChild(fraKeyBindings, 480, 120, 10935, 4575);
  QWidget* fra = fraKeyBindings;

  lstKeyBindings = Named(new QTreeWidget(fra), "lstKeyBindings");
  PlaceTwips(lstKeyBindings, 120, 240, 10695, 3015);
  lstKeyBindings->setColumnCount(7);
  lstKeyBindings->setRootIsDecorated(false);
  lstKeyBindings->setItemsExpandable(false);
  // Lets Qt measure one row and use its height for the rest, which holds only while all rows are
  // equally tall.
  lstKeyBindings->setUniformRowHeights(true);
  lstKeyBindings->setSortingEnabled(false);
  lstKeyBindings->setAllColumnsShowFocus(true);
  lstKeyBindings->setSelectionMode(QAbstractItemView::SingleSelection);
  lstKeyBindings->setSelectionBehavior(QAbstractItemView::SelectRows);
  lstKeyBindings->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lstKeyBindings->header()->setSectionsMovable(false);
  lstKeyBindings->header()->setSortIndicatorShown(false);
  lstKeyBindings->header()->setSectionsClickable(false);
  // A tree's header normally stretches its last column to fill the view, which would override the
  // width worked out for column 6 below.
  lstKeyBindings->header()->setStretchLastSection(false);
  {
    static const char* const kKeys[7] = {"k_KeyName", "k_BindType", "k_Bind1", "k_Bind2",
                                          "k_Bind3",   "k_Bind4",    "k_Bind5"};
    static const char* const kHeaders[7] = {"Key",    "Bind Type", "Bind 1", "Bind 2",
                                             "Bind 3", "Bind 4",    "Bind 5"};
    // In twips, these add up to 10425 of the list's 10695, leaving 270 for the frame and a scroll
    // bar.
    static const int kWidths[7] = {1700, 1725, 1400, 1400, 1400, 1400, 1400};
    auto* header = new QTreeWidgetItem;
    for (int c = 0; c < 7; ++c) {
      header->setText(c, QString::fromLatin1(kHeaders[c]));
      // Each column carries its key beside the visible caption, so the caption can change without
      // touching the key. The three arrays must stay in the same order.
      header->setData(c, Qt::UserRole, QString::fromLatin1(kKeys[c]));
      header->setTextAlignment(c, c == 1 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
    lstKeyBindings->setHeaderItem(header);
    for (int c = 0; c < 7; ++c) lstKeyBindings->setColumnWidth(c, qen::TwipsToPixels(kWidths[c]));
    // The bind type words are few and fixed: their column shows the longest
    // whole, a little wider than designed where the font needs it.
    // The last column gives up what it took, so the row still fits the list.
    const int longest = lstKeyBindings->fontMetrics().horizontalAdvance(QStringLiteral("UseSpecifiedVelith"));
    // In pixels, with 14 for margins. If the word takes 110 and the column is 115 wide, extra is
    // 9: column 1 grows to 124 and column 6 shrinks by 9. When the word already fits, extra is 0
    // and both keep their widths.
    const int extra = std::max(0, longest + 14 - lstKeyBindings->columnWidth(1));
    lstKeyBindings->setColumnWidth(1, lstKeyBindings->columnWidth(1) + extra);
    lstKeyBindings->setColumnWidth(6, lstKeyBindings->columnWidth(6) - extra);
  }
  // Without this, Qt reports mouse moves only while a button is held. It is set on the viewport
  // because that is the widget under the pointer, not the list itself.
  lstKeyBindings->viewport()->setMouseTracking(true);

  lblKeyDesc = Named(new QLabel(QStringLiteral("Key Name"), fra), "lblKeyDesc");
  PlaceTwips(lblKeyDesc, 120, 3360, 855, 255);

  lblKeyToBind = Named(new QLabel(fra), "lblKeyToBind");
  {
    QFont font(QStringLiteral("Arial"));
    // The fractional size needs setPointSizeF, as setPointSize takes whole points only.
    font.setPointSizeF(14.25);
    font.setBold(true);
    lblKeyToBind->setFont(font);
  }
  lblKeyToBind->setWordWrap(true);
  lblKeyToBind->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PlaceTwips(lblKeyToBind, 120, 3720, 2895, 615);

  lblBindDesc = Named(new QLabel(QStringLiteral("Bind Type"), fra), "lblBindDesc");
  PlaceTwips(lblBindDesc, 3120, 3360, 735, 255);

  cboBindType = Named(new WideComboBox(fra), "cboBindType");
  cboBindType->setEditable(false);
  PlaceTwips(cboBindType, 3120, 3720, 2295, 315);

  chkAdvanced = Named(new QCheckBox(QStringLiteral("Advanced Commands"), fra), "chkAdvanced");
  PlaceTwips(chkAdvanced, 3120, 4080, 2295, 255);

  // Qt makes radio buttons with the same parent exclude each other, so this pair needs no button
  // group. Another radio button placed directly in this frame would join them.
  optTalkSay = Named(new QRadioButton(QStringLiteral("Say"), fra), "optTalkSay");
  PlaceTwips(optTalkSay, 3120, 4080, 615, 255);
  optTalkTeamSay = Named(new QRadioButton(QStringLiteral("TeamSay"), fra), "optTalkTeamSay");
  PlaceTwips(optTalkTeamSay, 4080, 4080, 975, 255);

  lblComboType = Named(new QLabel(fra), "lblComboType");
  PlaceTwips(lblComboType, 5520, 3360, 2175, 255);

  cboActionBind = Named(new WideComboBox(fra), "cboActionBind");
  cboActionBind->setEditable(true);
  // Pressing Enter on typed text must not add it to the list of choices.
  cboActionBind->setInsertPolicy(QComboBox::NoInsert);
  cboActionBind->setCompleter(nullptr);  // typed text stays as typed
  cboActionBind->setMaxVisibleItems(20);
  PlaceTwips(cboActionBind, 5520, 3720, 2415, 315);

  cboSelectHands = Named(new WideComboBox(fra), "cboSelectHands");
  cboSelectHands->setEditable(false);
  PlaceTwips(cboSelectHands, 5520, 3720, 2415, 315);

  cboArtifactList = Named(new WideComboBox(fra), "cboArtifactList");
  cboArtifactList->setEditable(false);
  cboArtifactList->setMaxVisibleItems(20);
  PlaceTwips(cboArtifactList, 5520, 3720, 2415, 315);

  txtTalkMessage = Named(new QLineEdit(fra), "txtTalkMessage");
  // Qt cuts longer text to this length, whether it is typed, pasted or set by code.
  txtTalkMessage->setMaxLength(128);
  PlaceTwips(txtTalkMessage, 5520, 3720, 5295, 285);

  for (int i = 0; i < 5; ++i) {
    // Hand 0 sets these apart from the hand buttons, which carry 1 to 10.
    auto* button = new SlotButtonWidget(0, i + 1, fra);
    button->setObjectName(QStringLiteral("cmdKeyBinding%1").arg(i + 1));
    // The same spacing as on the hand pages: the fifth button runs from 9840 to 10815, the right
    // edge that txtTalkMessage also has.
    PlaceTwips(button, 5520 + i * 1080, 3480, 975, 975);
    cmdKeyBinding[i] = button;
  }

  // Every control of the panel is hidden until a key is first shown.
  for (QWidget* w : std::initializer_list<QWidget*>{
           lblKeyDesc, lblKeyToBind, lblBindDesc, cboBindType, chkAdvanced, optTalkSay,
           optTalkTeamSay, lblComboType, cboActionBind, cboSelectHands, cboArtifactList,
           txtTalkMessage})
    w->setVisible(false);
  for (auto* b : cmdKeyBinding) b->setVisible(false);
}

// The frame belongs to the central widget and not to a tab page, so switching tabs does not hide
// it.
void frmMain::BuildArtifactArea(QWidget* central) {
  fraArtifactDisplay = Named(new QGroupBox(QStringLiteral("Mirrowen List"), central),
                             "fraArtifactDisplay");
  PlaceTwips(fraArtifactDisplay, 0, 1800, 11535, 4929);
  QWidget* fra = fraArtifactDisplay;

  lblArtifactTitle = Named(new QLabel(fra), "lblArtifactTitle");
  {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    font.setBold(true);
    font.setItalic(true);
    lblArtifactTitle->setFont(font);
  }
  PlaceTwips(lblArtifactTitle, 120, 240, 2895, 375);

  lblArtifactDescription = Named(new vorna::ui::ElidingLabel(fra), "lblArtifactDescription");
  PlaceTwips(lblArtifactDescription, 120, 600, 11295, 975);

  // Created after the labels so that, in the mini interface, it covers them.
  lstArtifactList = new ArtifactListWidget(fra);
  lstArtifactList->setObjectName(QStringLiteral("lstArtifactList"));
  PlaceTwips(lstArtifactList, 120, 1680, 11295, 3135);
  // These are pixels, unlike the twips used to place the list.
  lstArtifactList->setGridSize(QSize(92, 102));
  lstArtifactList->setSpacing(2);
  // Lifts the list above the siblings made so far. Qt stacks a new child on top, so one added to
  // this frame later would lie over the list unless it is raised again.
  lstArtifactList->raise();
}

void frmMain::BuildHelpBar() {
  barHelpBar = new QStatusBar(this);
  barHelpBar->setObjectName(QStringLiteral("barHelpBar"));
  barHelpBar->setSizeGripEnabled(false);
  helpPanel = new QLabel(barHelpBar);
  helpPanel->setObjectName(QStringLiteral("k_Help"));
  // Shows the text literally, so characters such as angle brackets are never read as markup.
  helpPanel->setTextFormat(Qt::PlainText);
  helpPanel->setFrameShape(QFrame::Panel);
  helpPanel->setFrameShadow(QFrame::Sunken);
  // Otherwise a long help text would set the label's minimum width and keep the window from being
  // made narrower.
  helpPanel->setMinimumWidth(1);
  // A permanent widget stays visible when the status bar shows a temporary message; the stretch of
  // 1 gives it the free width.
  barHelpBar->addPermanentWidget(helpPanel, 1);
  setStatusBar(barHelpBar);
}

// Controls whose captions need more room with the platform's font grow; the
// key name label wraps and takes the height of the longest name.
void frmMain::FitTexts() {
  // The label is still empty, so a sample letter stands in while its height is measured. Clearing
  // it afterwards leaves the size as fitted.
  lblArtifactTitle->setText(QStringLiteral("W"));
  GrowToFitText(lblArtifactTitle);
  // As designed, the title ends at 240 + 375 = 615, already past the description's top at 600, so
  // that top is passed as the limit. BuildArtifactArea must have placed both labels first.
  vorna::ui::KeepAbove(lblArtifactTitle, lblArtifactDescription->y());
  lblArtifactTitle->clear();
}

// Needs the controls from BuildKeysTab, so it cannot run with FitTexts while the Keys tab is still
// unmade.
void frmMain::FitKeyTexts() {
  for (QWidget* w : std::initializer_list<QWidget*>{lblKeyDesc, lblBindDesc, chkAdvanced,
                                                     optTalkSay, optTalkTeamSay})
    GrowToFitText(w);
  // The prompt has room up to the panel's right edge.
  lblComboType->setText(QStringLiteral("Select an artifact:"));
  GrowToFitText(lblComboType);
  lblComboType->clear();
  // A box grows only when the font needs it: at 21 pixels high, a 15 pixel font needs 19 and
  // changes nothing, while a 19 pixel font makes it 23. The top left corner and the width stay
  // put.
  for (QComboBox* c : {cboActionBind, cboArtifactList, cboSelectHands, cboBindType})
    if (c->height() < c->fontMetrics().height() + 4) c->resize(c->width(), c->fontMetrics().height() + 4);
  if (txtTalkMessage->height() < txtTalkMessage->fontMetrics().height() + 4)
    txtTalkMessage->resize(txtTalkMessage->width(), txtTalkMessage->fontMetrics().height() + 4);
}
