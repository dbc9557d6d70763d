// Start-up: with and without VORNA.ini, with a valid and an invalid game
// folder, the folder dialog answered by the scripted prompter.
#include <QLabel>
#include <filesystem>
#include <QTreeWidget>

#include "ArtifactListWidget.h"
#include "GamePaths.h"
#include "SlotButtonWidget.h"
#include "VornaWindowFixture.h"
#include "form/MainForm.h"

namespace {

int FolderDialogs(const qen::ScriptedPrompter& p) {
  int n = 0;
  for (const auto& s : p.shown) n += s.kind == "folder" ? 1 : 0;
  return n;
}

}  // namespace

TEST_F(VornaWindowTest, StartsOnStoredGameFolderWithoutAsking) {
  WriteSettings(game);
  Open();
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(St().Game.gQenPath, game);
  // Hands come from the game's User.ini: hand 1 starts with its first entry.
  EXPECT_EQ(Trim(Hs().Hands[0][0].Class_Name), "VelithInvFireball");
  EXPECT_TRUE(w->HandButton(1, 1)->hasPicture());
  EXPECT_EQ(w->HandButton(1, 1)->toolTip(), "Fireball");
  EXPECT_EQ(w->HandButton(1, 1)->tag(), "VelithInvFireball");
  // The artifact list with pictures, its first item selected and described.
  ASSERT_GT(w->lstArtifactList->count(), 0);
  EXPECT_FALSE(w->lstArtifactList->ItemPicture(0).isNull());
  EXPECT_EQ(w->lstArtifactList->currentRow(), 0);
  EXPECT_EQ(w->lblArtifactTitle->text(), w->lstArtifactList->ItemText(0));
  EXPECT_FALSE(w->lblArtifactDescription->text().isEmpty());
  // 164 key rows, filled from the same file.
  w->EnsureKeysTab();  // made as when the tab is first chosen
  ASSERT_EQ(w->lstKeyBindings->topLevelItemCount(), 164);
  EXPECT_EQ(w->lstKeyBindings->topLevelItem(1)->text(0), "Middle Mouse");
  EXPECT_EQ(w->lstKeyBindings->topLevelItem(1)->text(1), "UseSpecifiedVelith");
  EXPECT_EQ(w->lstKeyBindings->topLevelItem(1)->text(2), "Fireball");
  EXPECT_TRUE(St().ConfigSaved);
  EXPECT_TRUE(St().ConfigExported);
}

TEST_F(VornaWindowTest, FirstStartAsksForTheFolderAndRemembersIt) {
  // No VORNA.ini: the folder dialog; choosing the game's System folder
  // selects the game folder itself.
  prompter.folders.push_back(game + "System");
  Open();
  EXPECT_EQ(FolderDialogs(prompter), 1);
  EXPECT_TRUE(prompter.Messages().empty());
  EXPECT_EQ(St().Game.gQenPath, game);
  EXPECT_EQ(tmp.Read("prog/VORNA.ini"), "\"" + game + "\",\"0\"\r\n");
  EXPECT_TRUE(w->HandButton(1, 1)->hasPicture());
  EXPECT_FALSE(w->mnuMiniInterface->isChecked());
}

TEST_F(VornaWindowTest, InvalidStoredFolderReportsAndAsksAgain) {
  tmp.MakeDir("nogame/System");
  WriteSettings(tmp.path() + "nogame" + qen::PathSeparator(), true);
  prompter.folders.push_back(GameAnswer());
  Open();
  ASSERT_EQ(prompter.Messages(), std::vector<std::string>{"Invalid Qen Path!"});
  EXPECT_EQ(prompter.shown.front().title, "VORNA");
  EXPECT_EQ(FolderDialogs(prompter), 1);
  EXPECT_EQ(St().Game.gQenPath, game);
  // Read once the good folder was chosen, by the folder command itself.
  EXPECT_EQ(Trim(Hs().Hands[0][0].Class_Name), "VelithInvFireball");
  EXPECT_TRUE(w->HandButton(1, 1)->hasPicture());
  // The stored mini-interface setting survives and is written back.
  EXPECT_TRUE(w->mnuMiniInterface->isChecked());
  EXPECT_EQ(tmp.Read("prog/VORNA.ini"), "\"" + game + "\",\"1\"\r\n");
}

TEST_F(VornaWindowTest, WrongChoiceIsRefusedUntilAGameFolderIsChosen) {
  tmp.MakeDir("elsewhere");
  prompter.folders.push_back(tmp.path() + "elsewhere");
  prompter.folders.push_back(GameAnswer());
  Open();
  EXPECT_EQ(FolderDialogs(prompter), 2);
  EXPECT_EQ(prompter.Messages(), std::vector<std::string>{"Invalid Qen Path!"});
  EXPECT_EQ(St().Game.gQenPath, game);
  EXPECT_EQ(tmp.Read("prog/VORNA.ini"), "\"" + game + "\",\"0\"\r\n");
}

TEST_F(VornaWindowTest, CancellingTwiceLeavesAnEmptyWindowRunning) {
  // Both folder dialogs cancelled (the scripted prompter answers Cancel).
  Open();
  EXPECT_EQ(FolderDialogs(prompter), 2);
  EXPECT_EQ(prompter.Messages(), std::vector<std::string>{"Invalid Qen Path!"});
  EXPECT_TRUE(St().Game.gQenPath.empty());
  EXPECT_TRUE(tmp.Read("prog/VORNA.ini").empty());
  // Every hand shows its one empty button; every key reads None.
  for (int h = 1; h <= 10; ++h) {
    EXPECT_FALSE(w->HandButton(h, 1)->hasPicture());
    EXPECT_TRUE(w->HandButton(h, 1)->isVisibleTo(w->HandButton(h, 1)->parentWidget()));
    EXPECT_FALSE(w->HandButton(h, 2)->isVisibleTo(w->HandButton(h, 2)->parentWidget()));
  }
  w->EnsureKeysTab();  // made as when the tab is first chosen
  ASSERT_EQ(w->lstKeyBindings->topLevelItemCount(), 164);
  for (int r = 0; r < 164; ++r) EXPECT_EQ(w->lstKeyBindings->topLevelItem(r)->text(1), "None");
  EXPECT_TRUE(w->isVisible());
}

TEST_F(VornaWindowTest, MissingCatalogueLeavesTheArtifactPanelBlank) {
  WriteSettings(game);
  std::filesystem::remove(prog + "Artifact.dat");
  Open();
  EXPECT_EQ(w->lstArtifactList->count(), 0);
  EXPECT_TRUE(w->lblArtifactTitle->text().isEmpty());
  EXPECT_TRUE(w->lblArtifactDescription->text().isEmpty());
  // Hands from User.ini whose artifacts the catalogue does not know are dropped.
  EXPECT_FALSE(w->HandButton(1, 1)->hasPicture());
}
