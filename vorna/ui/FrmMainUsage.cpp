// Where an artifact is used now: a line below its description, and the
// artifact list's tooltip (made when it shows). The look-up is the core's
// (model/ArtifactUsage.h).
#include <QGroupBox>
#include <QLabel>
#include <string_view>

#include "ArtifactListWidget.h"
#include "FrmMain.h"
#include "TwipGeometry.h"
#include "form/MainForm.h"
#include "model/ArtifactUsage.h"

void frmMain::BuildArtifactUsage() {
  // The usage line is the lowest line of the description's own box: the
  // description keeps its place and size and leaves that line free.
  constexpr int kUsageTwips = 285;
  lblArtifactUsage = new QLabel(lblArtifactDescription);
  lblArtifactUsage->setObjectName(QStringLiteral("lblArtifactUsage"));
  lblArtifactUsage->setTextFormat(Qt::PlainText);
  lblArtifactUsage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QMargins margins = lblArtifactDescription->contentsMargins();
  margins.setBottom(margins.bottom() + (kUsageTwips + 14) / 15);
  lblArtifactDescription->setContentsMargins(margins);
  PlaceUsageLine();
  // In the mini interface the list covers the labels.
  lstArtifactList->raise();
  lstArtifactList->toolTipFor = [this](int item) {
    const auto& items = core_->catalogue().state().lstArtifactList;
    if (item < 0 || static_cast<std::size_t>(item) >= items.size()) return QString();
    return QString::fromStdString(items[static_cast<std::size_t>(item)].Text) + QLatin1Char('\n') + UsageOf(item);
  };
}

QString frmMain::UsageOf(int item) const {
  const vorna::Catalogue& catalogue = core_->catalogue();
  const vorna::ArtifactItem& shown = catalogue.state().lstArtifactList[static_cast<std::size_t>(item)];
  // A slot holds the picture's class, a Select binding the record's.
  std::string_view names[2] = {shown.Tag, {}};
  if (const vorna::ArtifactImage* image = catalogue.FindImage(shown.Icon)) names[1] = image->Tag;
  return QString::fromStdString(
      vorna::ArtifactUsage(core_->hands().state().Hands, core_->keys().state().Keys, names));
}

void frmMain::PlaceUsageLine() {
  // Along the bottom of the description's box, wherever that box has grown.
  const int height = lblArtifactDescription->contentsMargins().bottom();
  const QRect wanted(0, lblArtifactDescription->height() - height, lblArtifactDescription->width(), height);
  if (lblArtifactUsage->geometry() != wanted) lblArtifactUsage->setGeometry(wanted);
}

void frmMain::RenderUsage() {
  PlaceUsageLine();
  const vorna::CatalogueState& st = core_->catalogue().state();
  const int item = st.SelectedArtifact;
  const QString text = item >= 0 && static_cast<std::size_t>(item) < st.lstArtifactList.size() ? UsageOf(item) : QString();
  if (lblArtifactUsage->text() != text) {
    lblArtifactUsage->setText(text);
    lblArtifactUsage->setToolTip(text);  // readable whole when it is wider than the frame
  }
}
