/*
 * Builds three fixed-size dialogs, one to show program details, one to enter an artifact and one
 * to pick an artifact for deletion. Each constructor creates its controls, names them and places
 * them in twips; the first two then adjust for fonts that need more room, which has to follow the
 * placing because it starts from the placed geometry. The About dialog handles its own button,
 * while Add, Delete and Done are left for the dialogs' user to connect. In the two artifact
 * dialogs reject() is routed through Done, so one handler serves both ways out.
 */
#include "FrmDialogs.h"

#include <utility>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "ArtworkLibrary.h"
#include "QenIdentity.h"
#include "TwipGeometry.h"
#include "Twips.h"
#include "VornaBuildInfo.h"

using vorna::ui::GrowToFitText;
using vorna::ui::PlaceTwips;

namespace {

// A fixed dialog frame: title only, no minimise, maximise or close box.
constexpr Qt::WindowFlags kFixedDialog =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// Returns the widget with its own type, so that creating, naming and storing it fit in one
// expression.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QLabel* CentredLabel(const QString& text, QWidget* parent, const char* name) {
  auto* label = Named(new QLabel(text, parent), name);
  label->setAlignment(Qt::AlignCenter);
  // Plain text keeps Qt from reading a text that looks like markup as rich text.
  label->setTextFormat(Qt::PlainText);
  return label;
}

// A label that must show its whole text in the width it was given: it wraps,
// and grows in height when wrapping needs more room.
void WrapToFit(QLabel* label) {
  label->setWordWrap(true);
  GrowToFitText(label);
}

}  // namespace

QString VersionText(int major, int minor, int revision) {
  return QStringLiteral("ver. %1. %2. %3").arg(major).arg(minor).arg(revision);
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent, kFixedDialog) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("About V.O.R.N.A."));

  lblProgramTitle =
      CentredLabel(QStringLiteral(VORNA_PRODUCT_NAME), this, "lblProgramTitle");
  {
    // The font is enlarged before the fitting further down, which must measure the title as it
    // will show; 10 points become 14.
    QFont font = lblProgramTitle->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    lblProgramTitle->setFont(font);
  }
  PlaceTwips(lblProgramTitle, 600, 120, 3015, 375);

  Image1 = Named(new QLabel(this), "Image1");
  Image1->setFrameShape(QFrame::Box);
  Image1->setScaledContents(true);
  Image1->setPixmap(vorna::ui::AboutPicture());
  PlaceTwips(Image1, 3720, 0, 720, 720);

  lblVersion = CentredLabel(
      VersionText(VORNA_VERSION_MAJOR, VORNA_VERSION_MINOR, VORNA_VERSION_PATCH), this,
      "lblVersion");
  PlaceTwips(lblVersion, 2520, 480, 1095, 255);

  fraAbout = Named(new QGroupBox(this), "fraAbout");
  PlaceTwips(fraAbout, 120, 720, 4335, 1935);

  // These three labels are children of fraAbout, so their places count from the group box's
  // corner: 240, 360 here is 360, 1080 in the dialog.
  lblCopyright = CentredLabel(QString::fromUtf8(qen::kLicenceLine), fraAbout, "lblCopyright");
  PlaceTwips(lblCopyright, 240, 360, 3855, 615);
  lblAboutByWho = CentredLabel(QStringLiteral(VORNA_CREDIT_LINE), fraAbout, "lblAboutByWho");
  PlaceTwips(lblAboutByWho, 720, 1080, 3015, 255);
  lblSupport = CentredLabel(QStringLiteral(VORNA_SUPPORT_LINE), fraAbout, "lblSupport");
  PlaceTwips(lblSupport, 120, 1320, 4095, 495);

  cmdAboutOK = Named(new QPushButton(QStringLiteral("&OK"), this), "cmdAboutOK");
  PlaceTwips(cmdAboutOK, 1680, 2760, 1215, 375);
  cmdAboutOK->setDefault(true);
  // Hiding ends a running exec() but keeps the dialog alive, so frmMain can open the same object
  // again.
  connect(cmdAboutOK, &QPushButton::clicked, this, &QDialog::hide);

  // Texts that the platform's font makes wider than their places: the short
  // labels grow sideways about their centre, the long ones wrap.
  for (QLabel* label : {lblProgramTitle, lblVersion, lblAboutByWho}) {
    // The old centre is kept only sideways; the vertical one is taken from the grown label. A
    // label at x 100 that grows from 73 to 93 pixels wide moves to x 90.
    const QRect before = label->geometry();
    GrowToFitText(label);
    QRect after = label->geometry();
    after.moveCenter(QPoint(before.center().x(), after.center().y()));
    label->setGeometry(after);
  }
  WrapToFit(lblCopyright);
  WrapToFit(lblSupport);
  // A font so wide that a wrapped text takes another line moves the lines
  // below it down, inside the frame.
  for (auto [upper, lower] : {std::pair{lblCopyright, lblAboutByWho}, std::pair{lblAboutByWho, lblSupport}}) {
    // The pairs run from top to bottom, so a move in the first counts in the second. If
    // lblCopyright at y 24 needs 54 pixels, lblAboutByWho moves from 72 to 78; being 17 high, it
    // then pushes lblSupport from 88 to 95. Labels that do not overlap stay where they are.
    const int needed = upper->wordWrap() ? upper->heightForWidth(upper->width()) : upper->height();
    if (upper->y() + needed > lower->y()) lower->move(lower->x(), upper->y() + needed);
  }
  // These calls read the places settled by the moves above, so they must follow them. Both widgets
  // of a pair share a parent, which makes their y values comparable.
  vorna::ui::KeepAbove(lblProgramTitle, lblVersion->y());
  vorna::ui::KeepAbove(lblVersion, fraAbout->y());
  vorna::ui::KeepAbove(lblCopyright, lblAboutByWho->y());
  vorna::ui::KeepAbove(lblAboutByWho, lblSupport->y());

  // The static_cast below relies on this list holding nothing but labels.
  for (QWidget* w : std::initializer_list<QWidget*>{lblProgramTitle, lblVersion, lblCopyright,
                                                     lblAboutByWho, lblSupport})
    w->setAccessibleName(static_cast<QLabel*>(w)->text());
  Image1->setAccessibleName(QStringLiteral("Program picture"));
  fraAbout->setAccessibleName(QStringLiteral("About"));

  setFixedSize(qen::TwipsSize(4575, 3240));
}

frmAddArtifact::frmAddArtifact(QWidget* parent) : QDialog(parent, kFixedDialog) {
  setObjectName(QStringLiteral("frmAddArtifact"));
  setWindowTitle(QStringLiteral("Add Artifact"));
  // Makes the dialog modal even when it is opened with show() rather than exec().
  setModal(true);

  lblName = Named(new QLabel(QStringLiteral("Name:"), this), "lblName");
  PlaceTwips(lblName, 120, 240, 495, 255);
  txtName = Named(new QLineEdit(this), "txtName");
  txtName->setMaxLength(30);
  PlaceTwips(txtName, 1200, 240, 3975, 285);
  lblName->setBuddy(txtName);

  lblClassName = Named(new QLabel(QStringLiteral("Class Name:"), this), "lblClassName");
  PlaceTwips(lblClassName, 120, 720, 975, 255);
  txtClassName = Named(new QLineEdit(this), "txtClassName");
  txtClassName->setMaxLength(30);
  PlaceTwips(txtClassName, 1200, 720, 3975, 285);
  lblClassName->setBuddy(txtClassName);

  cmdAdd = Named(new QPushButton(QStringLiteral("&Add"), this), "cmdAdd");
  PlaceTwips(cmdAdd, 2640, 1200, 1215, 375);
  cmdAdd->setDefault(true);
  cmdAdd->setAutoDefault(true);
  cmdDone = Named(new QPushButton(QStringLiteral("&Done"), this), "cmdDone");
  PlaceTwips(cmdDone, 3960, 1200, 1215, 375);
  // With autoDefault off, Done does not take over as default button when it gets the focus, so
  // Enter in a text box keeps pressing Add.
  cmdDone->setAutoDefault(false);

  // Captions that need more room push both text boxes right; the boxes keep
  // their right edge.
  for (QWidget* w : std::initializer_list<QWidget*>{lblName, lblClassName}) GrowToFitText(w);
  // Both boxes take the same left edge, at least 6 pixels past the longer caption's right edge.
  // Captions ending at 75 and 89 with boxes at 80 give max(80, 81, 95) = 95.
  const int left = std::max({txtName->x(), lblName->geometry().right() + 6, lblClassName->geometry().right() + 6});
  for (QLineEdit* e : {txtName, txtClassName}) {
    QRect r = e->geometry();
    r.setLeft(left);
    // A box too low for the font grows downwards: a font height of 17 asks for 23 pixels, so a box
    // 19 high becomes 23 and a taller one is left alone.
    const int h = e->fontMetrics().height() + 6;
    if (r.height() < h) r.setHeight(h);
    e->setGeometry(r);
  }
  txtName->setAccessibleName(QStringLiteral("Name"));
  txtClassName->setAccessibleName(QStringLiteral("Class Name"));
  cmdAdd->setAccessibleName(QStringLiteral("Add"));
  cmdDone->setAccessibleName(QStringLiteral("Done"));

  // Each call puts its second widget right after its first, so the chain has to be built from
  // front to back.
  setTabOrder(txtName, txtClassName);
  setTabOrder(txtClassName, cmdAdd);
  setTabOrder(cmdAdd, cmdDone);
  setFixedSize(qen::TwipsSize(5265, 1665));
}

// QDialog::reject is not called, so the dialog stays open unless the handler of Done's click hides
// it. That handler must use hide() or accept(): calling reject() there would click Done again
// without end. While Done is disabled, click() does nothing and neither does Escape.
void frmAddArtifact::reject() { cmdDone->click(); }

frmDeleteArtifact::frmDeleteArtifact(QWidget* parent) : QDialog(parent, kFixedDialog) {
  setObjectName(QStringLiteral("frmDeleteArtifact"));
  setWindowTitle(QStringLiteral("Delete Artifact"));
  setModal(true);

  lstDelete = Named(new QListWidget(this), "lstDelete");
  lstDelete->setSelectionMode(QAbstractItemView::SingleSelection);
  lstDelete->setSortingEnabled(false);  // the entries come in display order
  PlaceTwips(lstDelete, 120, 120, 4455, 2400);
  lstDelete->setAccessibleName(QStringLiteral("Artifacts"));

  cmdDelete = Named(new QPushButton(QStringLiteral("&Delete"), this), "cmdDelete");
  PlaceTwips(cmdDelete, 2040, 2640, 1215, 375);
  cmdDelete->setDefault(true);
  cmdDelete->setAutoDefault(true);
  // The shortcut letter is O because Delete already uses D in this dialog; with a shared letter
  // the key would only move the focus between the two buttons.
  cmdDone = Named(new QPushButton(QStringLiteral("D&one"), this), "cmdDone");
  PlaceTwips(cmdDone, 3360, 2640, 1215, 375);
  cmdDone->setAutoDefault(false);
  cmdDelete->setAccessibleName(QStringLiteral("Delete"));
  cmdDone->setAccessibleName(QStringLiteral("Done"));

  setTabOrder(lstDelete, cmdDelete);
  setTabOrder(cmdDelete, cmdDone);
  setFixedSize(qen::TwipsSize(4695, 3135));
}

// The rules of frmAddArtifact::reject hold here too: Done's handler has to hide the dialog, and
// must not do it through reject().
void frmDeleteArtifact::reject() { cmdDone->click(); }
