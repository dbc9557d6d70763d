#pragma once
// A vorna window on a fresh copy of the sample game, with its own program
// folder (VORNA.ini, Artifact.dat, Images/) and a scripted prompter.
#include <QMimeData>
#include <QPoint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "FrmMain.h"
#include "ScriptedPrompter.h"
#include "TempDir.h"
#include "form/MainForm.h"

namespace vorna::ui {
class SlotButtonWidget;
}

class VornaWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // VORNA.ini next to the program: the game folder and the mini interface.
  void WriteSettings(const std::string& gameFolder, bool mini = false);
  // Creates and shows the window (start-up runs in its constructor).
  frmMain& Open();

  const vorna::FormState& St() const { return w->state(); }
  const vorna::HandsState& Hs() const { return w->core().hands().state(); }
  const vorna::KeysState& Ks() const { return w->core().keys().state(); }
  const vorna::CatalogueState& Cs() const { return w->core().catalogue().state(); }

  // The row of the artifact list whose display name is text; -1 when none.
  int ArtifactRow(const QString& text) const;
  // The row (1-based) of the key list whose key text is text; 0 when none.
  int KeyRow(const QString& text) const;
  // The centre of an artifact list item, in the list's viewport.
  QPoint ArtifactPoint(int row) const;

  // A left-button drag of artifact row begun on the list the way a user
  // begins it: press on the item, then move past the drag distance.
  void DragFromList(int row);
  // A drop on a slot button as the drag would deliver it: drag-enter (which
  // must be accepted) and drop, carrying the list's own drag data.
  void DropOn(vorna::ui::SlotButtonWidget* button);
  // A click with the given button on an artifact list item.
  void ClickArtifact(int row, Qt::MouseButton button);
  // A left click on a key list row (1-based).
  void ClickKeyRow(int row);
  // Picks entry index of a drop-down as the user does (selection + activated).
  static void Pick(class QComboBox* combo, int index);

  std::string Trim(const std::string& s) const;
  // The game folder as the folder dialog gives it: without a trailing separator.
  std::string GameAnswer() const { return game.substr(0, game.size() - 1); }

  qen::test::TempDir tmp;
  std::string prog;  // program folder, trailing separator
  std::string game;  // GameFolder, trailing separator
  qen::ScriptedPrompter prompter;
  std::unique_ptr<frmMain> w;
};
