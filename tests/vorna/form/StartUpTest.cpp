/*
 * Runs start-up, the choice of a game folder, the mini interface switch and the two resets on a
 * temporary game folder and program folder, and checks the form's state and the files left on
 * disk. Files and the queued answers in prompter.folders have to be in place before Start() or
 * SelectGameFolder() runs, since that is when they are read. The answers are used in order, and an
 * empty queue or an empty answer acts as Cancel. Calling Start() again within a test starts on the
 * files the earlier steps left, which shows what VORNA.ini remembers.
 */
#include <gtest/gtest.h>

#include "FixedText.h"
#include "GamePaths.h"
#include "VornaFixture.h"

namespace vorna {
namespace {

using test::HandSection;
using test::InputSection;

class StartUp : public test::VornaTest {};

TEST_F(StartUp, WithSettingsReadsTheGameConfiguration) {
  WriteSettings(GameDir(), true);
  WriteUserIni(HandSection({{0, "ClassA"}}) + InputSection({{"Tab", "Jump"}}));
  // The blanks around the text are deliberate: the label must show it trimmed.
  WriteFile(SystemDir() + "velith.int", "[ClassA]\r\nDescription=  An artifact of the tests.  \r\n");
  WriteFile(SystemDir() + "velith.det", "");
  // Kept to prove that a start which finds its game folder leaves VORNA.ini byte for byte as it
  // was.
  const std::string settingsBefore = ReadFile(AppDir() + "VORNA.ini");
  Start();
  EXPECT_EQ(st().Game.gQenPath, GameDir());
  EXPECT_TRUE(st().mnuMiniInterface);
  EXPECT_EQ(st().Layout.windowHeight, 6195);
  EXPECT_EQ(st().Game.LanguageExt, ".int");
  EXPECT_EQ(cs().gLastRecord, 9);
  EXPECT_EQ(st().gCurrentINI, "User.ini");
  EXPECT_EQ(cs().lstArtifactList.size(), 9u);
  EXPECT_EQ(cs().SelectedArtifact, 0);
  EXPECT_EQ(cs().lblArtifactTitle, "Art A");
  EXPECT_EQ(cs().lblArtifactDescription, "An artifact of the tests.");
  EXPECT_EQ(hs().cmdHand[1][1].Tag, "ClassA");
  // The list has a row for every key, bound or not. It counts from 0, so Tab, which is row 4 for
  // ShowKeyBinding, is entry 3 here; Cells[0] holds the kind of binding and Cells[1] the first
  // command.
  EXPECT_EQ(ks().lstKeyBindings.size(), 164u);
  EXPECT_EQ(ks().lstKeyBindings[3].Cells[1], "Jump");
  EXPECT_EQ(ks().lstKeyBindings[0].Cells[0], "None");
  EXPECT_TRUE(st().ConfigSaved);
  EXPECT_TRUE(st().ConfigExported);
  EXPECT_FALSE(st().StartingUp);
  EXPECT_TRUE(ks().IgnoreEdits);
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(ReadFile(AppDir() + "VORNA.ini"), settingsBefore);
  EXPECT_EQ(ks().Panel.cboActionBind.Entries.size(), 63u);
  EXPECT_EQ(ks().Panel.cboArtifactList.Entries.size(), 9u);
}

TEST_F(StartUp, LocalisationExtensionAndDescriptions) {
  // One extension is chosen when several files are present: .int wins over .det, and .est over
  // .itt. The name is matched in any case, but the extension is kept in lower case, so VELITH.DET
  // gives ".det". With no file the extension is empty.
  struct Case {
    std::vector<std::string> files;
    std::string ext;
  } cases[] = {{{"velith.int", "velith.det"}, ".int"}, {{"VELITH.DET"}, ".det"}, {{"velith.itt", "velith.est"}, ".est"}, {{}, ""}};
  for (const auto& c : cases) {
    // The cases share one System folder, so files of the case before must go first, or its
    // extension could win again. Both spellings of the .det file are listed because they are two
    // files where names are case-sensitive.
    for (const char* f : {"velith.int", "velith.det", "VELITH.DET", "velith.itt", "velith.est"}) std::remove((SystemDir() + f).c_str());
    for (const auto& f : c.files) WriteFile(SystemDir() + f, "");
    Start();
    EXPECT_EQ(st().Game.LanguageExt, c.ext);
  }
  // Without a localisation file every description is "None".
  EXPECT_EQ(cs().lblArtifactDescription, "None");
}

// The seal's text comes from [SealInventory] in qen.int, even though the velith file has a [Seal]
// section. ClassB's 600 characters arrive as 511, and the third artifact, which has no section,
// shows "None".
TEST_F(StartUp, SealReadsTheGamesOwnFileAndLongTextsAreCut) {
  WriteFile(SystemDir() + "Velith.INT", "[Seal]\r\nDescription=wrong file\r\n[ClassB]\r\nDescription=" + std::string(600, 'd') + "\r\n");
  WriteFile(SystemDir() + "qen.int", "[SealInventory]\r\nDescription=The seal.\r\n");
  Start();
  form->ArtifactItemClick(8);
  EXPECT_EQ(cs().lblArtifactTitle, "Seal");
  EXPECT_EQ(cs().lblArtifactDescription, "The seal.");
  form->ArtifactItemClick(1);
  EXPECT_EQ(cs().lblArtifactDescription, std::string(511, 'd'));
  form->ArtifactItemClick(2);
  EXPECT_EQ(cs().lblArtifactDescription, "None");
}

TEST_F(StartUp, WithoutSettingsAsksForTheFolder) {
  std::remove((AppDir() + "VORNA.ini").c_str());
  WriteUserIni(HandSection({{0, "ClassB"}}));
  // The trailing separator is dropped, as a folder dialog returns a path without one. Start-up
  // then cuts the "System" part, so the path kept and stored is the game folder itself.
  prompter.folders.push_back(SystemDir().substr(0, SystemDir().size() - 1));  // the game's System folder
  Start();
  EXPECT_EQ(st().Game.gQenPath, GameDir());
  EXPECT_EQ(ReadFile(AppDir() + "VORNA.ini"), "\"" + GameDir() + "\",\"0\"\r\n");
  EXPECT_EQ(hs().cmdHand[1][1].Tag, "ClassB");  // read once, by start-up itself
  EXPECT_EQ(prompter.shown.size(), 1u);
}

// With no answer queued both folder dialogs count as cancelled: the first brings the message, the
// second ends the questions. No VORNA.ini is written, so the next start would ask again.
TEST_F(StartUp, CancelTwiceLeavesAnEmptyModel) {
  std::remove((AppDir() + "VORNA.ini").c_str());
  Start();
  ASSERT_EQ(prompter.shown.size(), 3u);
  EXPECT_EQ(prompter.shown[0].kind, "folder");
  EXPECT_EQ(prompter.shown[1].text, "Invalid Qen Path!");
  EXPECT_EQ(prompter.shown[1].title, "VORNA");
  EXPECT_EQ(prompter.shown[1].icon, qen::MsgIcon::None);
  EXPECT_EQ(prompter.shown[2].kind, "folder");
  EXPECT_EQ(st().Game.gQenPath, "");
  EXPECT_FALSE(qen::FileExists(AppDir() + "VORNA.ini"));
  // Slots count from 1, so a next free slot of 1 means an empty hand.
  EXPECT_EQ(hs().NextFreeSlot[1], 1);
  // An export without a game folder reports instead of writing somewhere else.
  prompter.shown.clear();
  form->Export();
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text.substr(0, 25), "Error writing to user.ini");
}

TEST_F(StartUp, FolderChoices) {
  tmp.MakeDir("game/system");  // a lower-case folder beside System, without user.ini
  const std::string game = GameDir().substr(0, GameDir().size() - 1);
  const std::string s = Sep();
#ifdef _WIN32
  const std::string root = "C:\\";
#else
  const std::string root = "/";
#endif
  // For each case: the answers given in turn, the game path expected afterwards, and how many
  // "Invalid Qen Path!" messages appear.
  struct Case {
    std::vector<std::string> answers;
    std::string folder;
    int invalid;
  } cases[] = {
      {{game}, GameDir(), 0},
      {{game + s + "System"}, GameDir(), 0},
      {{game + s + "system", ""}, game + s + "system" + s, 1},  // no cut: the chosen folder stays in memory only
      {{root}, "", 0},                                          // a drive's root does nothing
      {{""}, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers.front());
    // An empty stored path makes each case begin without a game folder. That is why the root and
    // Cancel cases expect an empty path: they leave it unchanged.
    WriteSettings("");
    prompter = qen::ScriptedPrompter();
    prompter.folders.push_back("");  // start-up's own question after "Invalid Qen Path!"
    Start();
    prompter = qen::ScriptedPrompter();
    for (const auto& a : c.answers) prompter.folders.push_back(a);
    form->SelectGameFolder();
    EXPECT_EQ(st().Game.gQenPath, c.folder);
    EXPECT_EQ(static_cast<int>(prompter.Messages().size()), c.invalid);
  }
  // Choosing the current folder again reads nothing again.
  Start();
  form->hands().ClickHandSlot(1, 1);
  prompter.folders.push_back(game);
  form->SelectGameFolder();
  EXPECT_FALSE(st().ConfigSaved);
}

// A folder the code page cannot hold, or one holding a double quote, is kept
// in VORNA.ini without loss: the next start finds it without asking.
TEST_F(StartUp, FoldersOutsideTheCodePageAreRememberedExactly) {
  const std::string sep(1, qen::PathSeparator());
  for (const std::string name : {"\xD0\xB8\xD0\xB3\xD1\x80\xD0\xB0", "say \"hi\"", "caf\xC3\xA9"}) {
    SCOPED_TRACE(name);
#ifdef _WIN32
    if (name.find('"') != std::string::npos) continue;  // not a Windows name
#endif
    tmp.MakeDir(name);
    tmp.MakeDir(name + "/System");
    WriteFile(tmp.path() + name + "/System/User.ini", HandSection({{0, "ClassA"}}));
    Start();
    prompter = qen::ScriptedPrompter();
    prompter.folders.push_back(tmp.path() + name);
    form->SelectGameFolder();
    ASSERT_EQ(st().Game.gQenPath, tmp.path() + name + sep);
    const std::string stored = ReadFile(AppDir() + "VORNA.ini");
    // Only the name that fits the code page is stored as plain text; the other two are stored in a
    // form that contains a '?'. A bare double quote would otherwise end the quoted field early.
    EXPECT_EQ(stored.find('?') == std::string::npos, name == "caf\xC3\xA9") << stored;  // Windows-1252 as it is

    prompter = qen::ScriptedPrompter();
    Start();
    EXPECT_EQ(st().Game.gQenPath, tmp.path() + name + sep);
    EXPECT_TRUE(prompter.Messages().empty());
    EXPECT_EQ(hs().cmdHand[1][1].Tag, "ClassA");
  }
}

TEST_F(StartUp, NewFolderReadsHandsAndKeysAndSavesSettings) {
  Start();
  tmp.MakeDir("other");
  tmp.MakeDir("other/system");
  WriteFile(tmp.path() + "other" + Sep() + "system" + Sep() + "USER.INI",
            HandSection({{0, "ClassC"}}) + InputSection({{"Tab", "Fire"}}));
  // Switched on before the folder changes, so the final check shows that saving the new path keeps
  // the flag: the second field is "1", not "0".
  form->ToggleMiniInterface();
  prompter.folders.push_back(tmp.path() + "other");
  form->SelectGameFolder();
  EXPECT_EQ(st().Game.gQenPath, tmp.path() + "other" + Sep());
  // The file name is kept as it is spelled on disk, not as "User.ini".
  EXPECT_EQ(st().gCurrentINI, "USER.INI");
  EXPECT_EQ(hs().cmdHand[1][1].Tag, "ClassC");
  EXPECT_EQ(ks().lstKeyBindings[3].Cells[1], "Fire");
  EXPECT_EQ(ReadFile(AppDir() + "VORNA.ini"), "\"" + tmp.path() + "other" + Sep() + "\",\"1\"\r\n");
}

// The height depends on both the tab and the switch. The first tab goes from 7635 to 6195 with the
// mini interface, the second from 10635 to 9200. The switch is written to VORNA.ini at once, so a
// new start finds it without any other save.
TEST_F(StartUp, MiniInterfaceIsRememberedAndArranged) {
  Start();
  EXPECT_EQ(st().Layout.windowHeight, 7635);
  form->SelectMainTab(1);
  EXPECT_EQ(st().Layout.windowHeight, 10635);
  EXPECT_EQ(st().Layout.fraArtifactDisplayTop, 5107);
  form->ToggleMiniInterface();
  EXPECT_EQ(st().Layout.windowHeight, 9200);
  EXPECT_EQ(st().Layout.lstArtifactListTop, 240);
  EXPECT_EQ(ReadFile(AppDir() + "VORNA.ini"), "\"" + GameDir() + "\",\"1\"\r\n");
  form->SelectMainTab(0);
  EXPECT_EQ(st().Layout.windowHeight, 6195);
  Start();
  EXPECT_TRUE(st().mnuMiniInterface);
  WriteFile(AppDir() + "VORNA.ini", "\"" + GameDir() + "\",\"10\"\r\n");
  Start();
  EXPECT_TRUE(st().mnuMiniInterface);  // only the first character counts
  // A missing second field means off, even though the start before had it on.
  WriteFile(AppDir() + "VORNA.ini", "\"" + GameDir() + "\"\r\n");
  Start();
  EXPECT_FALSE(st().mnuMiniInterface);
}

TEST_F(StartUp, EmptyOrMissingCatalogueLeavesThePanelBlank) {
  for (bool missing : {true, false}) {
    if (missing) std::remove((AppDir() + "Artifact.dat").c_str()); else WriteFile(AppDir() + "Artifact.dat", "");
    // Both entries name an artifact that is not in the catalogue, so the hand stays empty and the
    // key reads as None.
    WriteUserIni(HandSection({{0, "ClassA"}}) + InputSection({{"Tab", "Select ClassA"}}));
    Start();
    EXPECT_EQ(cs().gLastRecord, 0);
    EXPECT_TRUE(cs().lstArtifactList.empty());
    EXPECT_EQ(cs().SelectedArtifact, -1);
    EXPECT_EQ(cs().lblArtifactTitle, "");
    EXPECT_EQ(hs().NextFreeSlot[1], 1);
    EXPECT_EQ(ks().lstKeyBindings[3].Cells[0], "None");
    // No drag can begin without a selected artifact, so the right click and the drop that follow
    // have nothing to place.
    EXPECT_FALSE(form->catalogue().ArtifactDragStart());
    form->ArtifactMouseUp(MouseButton::Right);
    form->DropOnHandSlot(1, 1);
    EXPECT_EQ(hs().NextFreeSlot[1], 1);
    EXPECT_EQ(qen::FileExists(AppDir() + "Artifact.dat"), !missing);
  }
}

TEST_F(StartUp, ResetHandsShowsTheDefaults) {
  // Only some defaults are in this catalogue; the others show without picture.
  Start();
  // The click marks the configuration as unsaved, so the check below can tell that the reset does
  // not set the flag back.
  form->hands().ClickHandSlot(1, 1);
  form->ResetHands();
  EXPECT_FALSE(st().ConfigSaved);  // left as they were
  // Hand 3 gets six defaults, in slots 1 to 6. Slot 7 is shown as the empty place for the next
  // artifact, and slot 8 stays hidden.
  EXPECT_EQ(hs().NextFreeSlot[3], 7);
  EXPECT_EQ(hs().NextFreeSlot[10], 3);
  EXPECT_TRUE(hs().cmdHand[3][7].Visible);
  EXPECT_FALSE(hs().cmdHand[3][7].IsFilled());
  EXPECT_FALSE(hs().cmdHand[3][8].Visible);
  const SlotButton& fireball = hs().cmdHand[1][2];
  EXPECT_EQ(fireball.Picture, "k_Fireball");
  EXPECT_EQ(fireball.Tag, "VelithInvFireball");
  EXPECT_EQ(fireball.ToolTip, "Fireball");
  const SlotButton& missing = hs().cmdHand[1][1];
  EXPECT_EQ(missing.Picture, "");
  EXPECT_EQ(missing.Tag, "VelithInvBalefire");
  EXPECT_TRUE(missing.Visible);
  // Hands counts from 0 and cmdHand from 1, so Hands[9][0] is the first slot of hand 10. An
  // artifact missing from the catalogue has an image key of 30 blanks, the full width of the
  // field.
  EXPECT_EQ(qen::TrimBlanks(hs().Hands[9][0].Class_Name), "Seal");
  EXPECT_EQ(qen::TrimBlanks(hs().Hands[9][0].Key_Name), "k_Seal");
  EXPECT_EQ(hs().Hands[0][0].Key_Name, std::string(30, ' '));
  // A button without picture can still be cleared by a click.
  form->hands().ClickHandSlot(1, 1);
  // Clearing a slot moves the later ones up, so Fireball goes from slot 2 to slot 1.
  EXPECT_EQ(hs().cmdHand[1][1].Tag, "VelithInvFireball");
}

TEST_F(StartUp, ResetKeysReadsDefaultsAndHidesThePanel) {
  WriteUserIni(InputSection({{"Tab", "Jump"}}));
  WriteFile(SystemDir() + "DefUser.ini", InputSection({{"Tab", "Fire"}, {"Enter", "Talk"}}));
  Start();
  form->keys().ShowKeyBinding(4);
  ASSERT_TRUE(ks().Panel.Visible.cboActionBind);
  form->ResetKeys();
  EXPECT_EQ(ks().lstKeyBindings[3].Cells[1], "Fire");
  // The reset hides the panel but keeps the selected row, and User.ini stays the current file
  // although the bindings came from DefUser.ini. Showing the row again fills the panel from the
  // new binding.
  EXPECT_EQ(ks().SelectedKeyRow, 4);
  EXPECT_EQ(ks().Panel.Visible, PanelVisibility{});
  EXPECT_TRUE(st().ConfigSaved);
  EXPECT_EQ(st().gCurrentINI, "User.ini");
  form->keys().ShowKeyBinding(4);
  EXPECT_TRUE(ks().Panel.Visible.cboActionBind);
  EXPECT_EQ(ks().Panel.cboActionBind.Text, "Fire");

  // Without user.ini the defaults are not read.
  std::remove(UserIni().c_str());
  form->ResetKeys();
  EXPECT_EQ(prompter.Messages(), std::vector<std::string>{"Invalid Qen Path!"});
  EXPECT_EQ(ks().lstKeyBindings[3].Cells[1], "Fire");
}

}  // namespace
}  // namespace vorna
