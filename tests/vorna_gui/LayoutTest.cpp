// The window's layout follows the shown tab and the mini interface, and no
// caption is cut with the platform's font.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include "ArtifactListWidget.h"
#include "FrmDialogs.h"
#include "QenIdentity.h"
#include "Twips.h"
#include "TwipGeometry.h"
#include "VornaWindowFixture.h"
#include "form/MainForm.h"
#include "form/WindowLayout.h"

using vorna::ui::UnitsToPixels;

class LayoutTest : public VornaWindowTest {
 protected:
  void SetUp() override {
    VornaWindowTest::SetUp();
    WriteSettings(game);
    Open();
  }
  void Show(bool mini, int tab) {
    if (w->mnuMiniInterface->isChecked() != mini) w->mnuMiniInterface->trigger();
    w->tabMain->setCurrentIndex(tab);
    QApplication::processEvents();
  }
};

TEST_F(LayoutTest, TabsAndMiniInterfaceFollowTheLayoutTable) {
  struct Row {
    bool mini;
    int tab;
    int windowTwips, tabMainUnits, frameTopUnits, frameHeightUnits, listTopTwips;
  };
  const Row rows[] = {
      {false, 0, 7635, 1900, 1917, 5250, 1680},
      {false, 1, 10635, 5100, 5107, 5250, 1680},
      {true, 0, 6195, 1900, 1917, 3722, 240},
      {true, 1, 9200, 5100, 5107, 3722, 240},
  };
  Show(false, 0);
  const int baseHeight = w->height();
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "mini " << r.mini << " tab " << r.tab);
    Show(r.mini, r.tab);
    // The window's height moves by the table's differences.
    EXPECT_EQ(w->height() - baseHeight, qen::TwipsToPixels(r.windowTwips) - qen::TwipsToPixels(7635));
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "the user cannot resize the window";
    EXPECT_EQ(w->tabMain->height(), UnitsToPixels(r.tabMainUnits));
    EXPECT_EQ(w->fraArtifactDisplay->y(), UnitsToPixels(r.frameTopUnits));
    EXPECT_EQ(w->fraArtifactDisplay->geometry().bottom() + 1, UnitsToPixels(r.frameTopUnits + r.frameHeightUnits));
    EXPECT_EQ(w->lstArtifactList->y(), qen::TwipsToPixels(r.listTopTwips));
    // Nothing is cut: the list inside its frame, the frame inside the client
    // area above the help bar.
    EXPECT_LE(w->lstArtifactList->geometry().bottom(), w->fraArtifactDisplay->height());
    EXPECT_LE(w->fraArtifactDisplay->geometry().bottom(), w->centralWidget()->height());
    EXPECT_EQ(w->fraArtifactDisplay->width(), w->centralWidget()->width());
    // In the mini interface the list covers title and description.
    EXPECT_EQ(w->lstArtifactList->geometry().intersects(w->lblArtifactTitle->geometry()), r.mini);
  }
}

TEST_F(LayoutTest, MiniInterfaceIsRememberedInTheSettingsFile) {
  w->mnuMiniInterface->trigger();
  EXPECT_TRUE(w->mnuMiniInterface->isChecked());
  EXPECT_EQ(tmp.Read("prog/VORNA.ini"), "\"" + game + "\",\"1\"\r\n");
  w->mnuMiniInterface->trigger();
  EXPECT_EQ(tmp.Read("prog/VORNA.ini"), "\"" + game + "\",\"0\"\r\n");
}

TEST_F(LayoutTest, StartsInTheMiniInterfaceWhenStored) {
  w.reset();
  WriteSettings(game, true);
  Open();
  EXPECT_TRUE(w->mnuMiniInterface->isChecked());
  EXPECT_EQ(w->lstArtifactList->y(), qen::TwipsToPixels(240));
}

TEST_F(LayoutTest, HandButtonsAndKeyPanelSitInsideTheirContainers) {
  for (int tab : {0, 1}) {
    Show(false, tab);
    w->EnsureKeysTab();  // hidden on the Hands tab, and made as when first chosen
    for (QWidget* page : {w->tabHands->currentWidget(), static_cast<QWidget*>(w->fraKeyBindings),
                          w->tabHands->parentWidget(), w->fraKeyBindings->parentWidget()}) {
      if (!page->isVisible()) continue;
      for (QWidget* child : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isVisibleTo(page)) continue;
        SCOPED_TRACE(child->objectName().toStdString());
        EXPECT_TRUE(page->rect().contains(child->geometry())) << "cut by its container";
      }
    }
  }
}

namespace {

// Captions that must show whole: each control at least as large as its text.
void ExpectNoCaptionCut(QWidget* root) {
  for (QWidget* wdg : root->findChildren<QWidget*>()) {
    SCOPED_TRACE(wdg->objectName().toStdString());
    if (auto* label = qobject_cast<QLabel*>(wdg); label != nullptr && !label->text().isEmpty() &&
                                                  label->pixmap().isNull()) {
      if (label->wordWrap())
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
      else
        EXPECT_GE(label->width(), label->sizeHint().width());
    } else if (auto* button = qobject_cast<QAbstractButton*>(wdg); button != nullptr && !button->text().isEmpty()) {
      EXPECT_GE(button->width(), button->sizeHint().width());
    } else {
      continue;
    }
    // Nor does a visible control stacked above it cover it.
    QWidget* parent = wdg->parentWidget();
    if (parent == nullptr || !wdg->isVisibleTo(parent)) continue;
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(wdg) + 1; i < siblings.size(); ++i) {
      auto* above = qobject_cast<QWidget*>(siblings[i]);
      if (above == nullptr || above->isWindow() || !above->isVisibleTo(parent)) continue;
      EXPECT_FALSE(above->geometry().intersects(wdg->geometry()))
          << "covered by " << above->objectName().toStdString();
    }
  }
}

}  // namespace

TEST_F(LayoutTest, NoCaptionIsCutWithThePlatformFont) {
  // Show every panel control with a caption of its own.
  Show(false, 1);
  ClickKeyRow(KeyRow("Space"));
  Pick(w->cboBindType, 4);  // Talk: Say, TeamSay and the prompt
  ExpectNoCaptionCut(w.get());
  Pick(w->cboBindType, 1);  // Action: Advanced Commands
  ExpectNoCaptionCut(w.get());
  for (int row : {KeyRow("Mouse Wheel Down"), KeyRow("Right Bracket")}) {
    ClickKeyRow(row);
    ExpectNoCaptionCut(w.get());
  }
  frmAbout about(w.get());
  ExpectNoCaptionCut(&about);
  frmAddArtifact add(w.get());
  ExpectNoCaptionCut(&add);
  frmDeleteArtifact del(w.get());
  ExpectNoCaptionCut(&del);
}

// Screen readers and automation find every control by a name.
TEST_F(LayoutTest, EveryControlHasAnAccessibleName) {
  auto check = [](QWidget* root) {
    for (QWidget* wdg : root->findChildren<QWidget*>()) {
      const bool control = qobject_cast<QAbstractButton*>(wdg) || qobject_cast<QComboBox*>(wdg) ||
                           qobject_cast<QLineEdit*>(wdg) || qobject_cast<QAbstractItemView*>(wdg) ||
                           qobject_cast<QTabWidget*>(wdg);
      // Parts that Qt builds inside a control are named through the control.
      const bool part = qobject_cast<QComboBox*>(wdg->parentWidget()) != nullptr ||
                        (wdg->parentWidget() != nullptr && wdg->parentWidget()->inherits("QComboBoxPrivateContainer")) ||
                        wdg->inherits("QHeaderView") || wdg->inherits("QMenu") ||
                        wdg->objectName().startsWith("qt_");
      if (!control || part) continue;
      QString name = wdg->accessibleName();
      if (name.isEmpty())
        if (auto* button = qobject_cast<QAbstractButton*>(wdg)) name = button->text().remove('&');
      EXPECT_FALSE(name.isEmpty()) << wdg->metaObject()->className() << " " << wdg->objectName().toStdString();
    }
  };
  // A hand's buttons are made when its page first shows, the Keys tab's
  // controls when it is first chosen: make them all.
  for (int hand = 1; hand <= 10; ++hand) ASSERT_NE(w->HandButton(hand, 1), nullptr);
  w->EnsureKeysTab();
  check(w.get());
  frmAddArtifact add(w.get());
  check(&add);
  frmDeleteArtifact del(w.get());
  check(&del);
  frmAbout about(w.get());
  check(&about);
}

TEST_F(LayoutTest, AboutBoxShowsTheBuildVersion) {
  EXPECT_EQ(VersionText(1, 1, 7), "ver. 1. 1. 7");
  EXPECT_EQ(VersionText(1, 1, 7).size(), 12);
  bool seen = false;
  QTimer::singleShot(0, [&] {
    frmAbout* about = w->aboutDialog();
    ASSERT_NE(about, nullptr);
    seen = about->isVisible();
    EXPECT_EQ(about->windowTitle(), "About V.O.R.N.A.");
    EXPECT_TRUE(about->lblVersion->text().startsWith("ver. "));
    // The rights line is the one both programs show, word for word.
    EXPECT_EQ(about->lblCopyright->text(), QString::fromUtf8(qen::kLicenceLine));
    EXPECT_TRUE(about->lblAboutByWho->text().startsWith("By: "));
    about->cmdAboutOK->click();
  });
  w->mnuAbout->trigger();
  EXPECT_TRUE(seen);
  EXPECT_FALSE(w->aboutDialog()->isVisible());
}
