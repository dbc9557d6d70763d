/*
 * Builds the About box once, in its constructor, and leaves it to be shown again and again. Title,
 * version and picture form a grid at the top, the three text lines share a sunken frame below it,
 * and the OK button sits centred at the bottom. The size is fixed last, because it depends on the
 * size hint of the finished layout.
 */
#include "frmAbout.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ProgramIcon.h"
#include "QenIdentity.h"
#include "Twips.h"
#include "VersionInfo.h"

namespace tarnhold {

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(tr("About Tarnhold"));
  // CustomizeWindowHint drops the default title bar buttons, so just the title and the close
  // button named here remain.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);

  // Makes a centred label that wraps, as a child of the dialog. The object name lets code and
  // style sheets find it.
  auto centred = [this](const char* name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
  };
  lblProgramTitle = centred("lblProgramTitle", QString::fromUtf8(kProductName));
  QFont titleFont = lblProgramTitle->font();
  titleFont.setBold(true);
  lblProgramTitle->setFont(titleFont);
  lblVersion = centred("lblVersion", QString::fromStdString(VersionLabel(kVersionMajor, kVersionMinor)));
  // The version stays on one line, so its whole width counts in the size hint.
  lblVersion->setWordWrap(false);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setFrameShape(QFrame::Box);
  Image1->setFixedSize(qen::TwipsSize(720, 720));
  // The label's box frame takes one pixel on each side, so the picture is two pixels smaller: 46
  // where 720 twips come to 48 pixels.
  Image1->setPixmap(ProgramPicture(qen::TwipsToPixels(720) - 2));
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setAccessibleName(tr("Tarnhold picture"));

  fraAbout = new QFrame(this);
  fraAbout->setObjectName(QStringLiteral("fraAbout"));
  fraAbout->setFrameShape(QFrame::StyledPanel);
  fraAbout->setFrameShadow(QFrame::Sunken);
  lblCopyright = centred("lblCopyright", QString::fromUtf8(qen::kLicenceLine));
  lblAboutByWho = centred("lblAboutByWho", QString::fromUtf8(kCreditLine));
  lblSupport = centred("lblSupport", QString::fromUtf8(kSupportLine));
  // The helper made these three as children of the dialog; they move into the frame whose layout
  // places them.
  for (QLabel* l : {lblCopyright, lblAboutByWho, lblSupport}) l->setParent(fraAbout);
  auto* frameLayout = new QVBoxLayout(fraAbout);
  frameLayout->addWidget(lblCopyright);
  frameLayout->addWidget(lblAboutByWho);
  frameLayout->addWidget(lblSupport);

  cmdAboutOK = new QPushButton(tr("&OK"), this);
  cmdAboutOK->setObjectName(QStringLiteral("cmdAboutOK"));
  cmdAboutOK->setDefault(true);
  cmdAboutOK->setMinimumSize(qen::TwipsSize(1215, 375));
  // Hiding ends a running exec() but keeps the dialog, which frmMain shows again on the next
  // request.
  connect(cmdAboutOK, &QPushButton::clicked, this, &QDialog::hide);

  auto* head = new QGridLayout;
  head->addWidget(lblProgramTitle, 0, 0);
  head->addWidget(lblVersion, 1, 0);
  // The picture spans both rows, beside the title and the version, while column 0 takes the spare
  // width.
  head->addWidget(Image1, 0, 1, 2, 1, Qt::AlignTop);
  head->setColumnStretch(0, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdAboutOK);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(head);
  layout->addWidget(fraAbout);
  layout->addLayout(buttons);

  // Its design size, or more when the default font needs more room.
  setFixedSize(qen::TwipsSize(4575, 3240).expandedTo(sizeHint()));
  if (QApplication::windowIcon().isNull()) setWindowIcon(ProgramIcon());
}

}  // namespace tarnhold
