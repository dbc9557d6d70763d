// Start-up, the settings file, the path box, the folder picker and the map lists.
#include <filesystem>

#include "AtomicFile.h"
#include "FormFixture.h"
#include "GamePaths.h"

namespace tarnhold {
namespace {

using Names = std::vector<std::string>;
// In the order Windows lists them: by upper-case name ('C' before '_').
const Names kArenaMaps = {"arena1.qen", "arena7Bazaar.qen", "ArenaCanyon.qen", "arena_ruins.qen"};
const Names kTwoCitadelMaps = {"battle2Keep.qen", "battle2Moor.qen"};

class StartupTest : public test::FormTest {};

TEST_F(StartupTest, FirstStartWithoutSettingsFileShowsTheDefaults) {
  form->Startup();
  EXPECT_EQ(form->Controls().Text(TextBox::QenPath), "");
  EXPECT_EQ(form->Controls().Text(TextBox::ArenaServerName), "Another Quendral Server");
  EXPECT_EQ(form->Controls().Text(TextBox::CitadelServerName), "Another Quendral Server");
  EXPECT_EQ(form->Controls().ResultLabel(UpDown::NumberOfCitadels), "2");
  EXPECT_EQ(form->Controls().ResultLabel(UpDown::SealsToWin), "2");
  EXPECT_EQ(form->Controls().ResultLabel(UpDown::SealsPerCitadel), "1");
  EXPECT_FALSE(std::filesystem::exists(copy.app + "Tarnhold.ini"));

  struct {
    NumericBox box;
    const char* text;
  } numbers[] = {{NumericBox::ArenaKillsToWin, "0"},          {NumericBox::ArenaTimeLimit, "0"},
                 {NumericBox::ArenaPlayerCountLimit, "2"},    {NumericBox::ArenaMaxClientFrameRate, "0"},
                 {NumericBox::CitadelTimeLimit, "0"},         {NumericBox::CitadelKillsToWin, "0"},
                 {NumericBox::CitadelPlayerCountLimit, "2"},  {NumericBox::MaxTeamSize, "1"},
                 {NumericBox::CitadelMaxClientFrameRate, "0"}};
  for (const auto& n : numbers) EXPECT_EQ(form->Controls().NumericText(n.box), n.text) << static_cast<int>(n.box);
  for (ListBox l : {ListBox::CycleArenaLevels, ListBox::CycleCitadelLevels, ListBox::AutoTeamSelection}) {
    EXPECT_EQ(form->Controls().List(l).items, (Names{"False", "True"}));
    EXPECT_EQ(form->Controls().List(l).index, 0);
  }
  EXPECT_FALSE(form->Controls().LoopChecked(Mode::Arena));
  EXPECT_FALSE(form->Controls().LoopChecked(Mode::Citadel));
  EXPECT_EQ(form->Controls().CurrentTab(), kArenaTab);

  const ServerSettings& s = S();
  EXPECT_EQ(s.AppFolder, copy.app);
  EXPECT_EQ(s.GameFolder, "");
  EXPECT_EQ(s.PlayerCountLimit, 2);
  EXPECT_EQ(s.SealsToWin, 2);
  EXPECT_EQ(s.SealsPerCitadel, 1);
  EXPECT_EQ(s.MaxTeamSize, 1);
  EXPECT_EQ(s.NumberOfCitadels, 2);
  EXPECT_EQ(s.ArenaIniName, "Arena.ini");
  EXPECT_EQ(s.CitadelIniName, "Citadel.ini");
  EXPECT_EQ(s.ArenaLogName, "Arena.log");
  EXPECT_EQ(s.CitadelLogName, "Citadel.log");
  EXPECT_FALSE(s.LoadingCitadel);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(StartupTest, StartWithAStoredFolderListsItsMapsAndRewritesTheFile) {
  // Blanks inside the quotes: the rewritten line shows the file was written again.
  copy.temp.Write("app/Tarnhold.ini", "\"  " + copy.game + "  \"\r\n");
  form->Startup();
  EXPECT_EQ(form->Controls().Text(TextBox::QenPath), copy.game);
  EXPECT_EQ(form->Controls().List(ListBox::ArenaSelectMap).items, kArenaMaps);
  EXPECT_EQ(form->Controls().List(ListBox::ArenaSelectMap).index, 0);
  EXPECT_EQ(form->Controls().List(ListBox::CitadelSelectMap).items, kTwoCitadelMaps);
  EXPECT_EQ(form->Controls().List(ListBox::CitadelSelectMap).index, 0);
  EXPECT_EQ(S().ArenaMap, "arena1.qen");
  EXPECT_EQ(S().CitadelMap, "battle2Keep.qen");
  EXPECT_EQ(SettingsFileText(), "\"" + copy.game + "\"\r\n");
}

TEST_F(StartupTest, UnfilteredCitadelListStandsOnlyWithoutAStoredFolder) {
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(copy.game);
  form->Startup();
  const Names unfiltered = form->Controls().List(ListBox::CitadelSelectMap).items;
  form->Controls().SetNumberOfCitadels(3);
  form->Controls().SetNumberOfCitadels(2);
  const Names filtered = form->Controls().List(ListBox::CitadelSelectMap).items;
  std::filesystem::current_path(before);
  EXPECT_EQ(unfiltered, (Names{"battle2Keep.qen", "battle2Moor.qen", "Battle3Fens.qen", "battle3Ford.qen",
                               "battle4Crown.qen", "battle5Spires.qen"}));
  EXPECT_EQ(filtered, kTwoCitadelMaps);
}

TEST_F(StartupTest, TypingThePathRewritesTheSettingsFileAtEveryKey) {
  form->Startup();
  std::string typed;
  int writes = 0;
  for (char c : copy.game) {
    typed += c;
    form->Controls().SetPathText(typed);
    EXPECT_EQ(SettingsFileText(), "\"" + typed + "\"\r\n");
    ++writes;
  }
  EXPECT_EQ(writes, static_cast<int>(copy.game.size()));
  EXPECT_EQ(form->Controls().List(ListBox::ArenaSelectMap).items, kArenaMaps);
  EXPECT_EQ(form->Controls().List(ListBox::CitadelSelectMap).items, kTwoCitadelMaps);

  // One more key makes a folder without maps: both lists empty, maps kept.
  form->Controls().SetPathText(copy.game + "x");
  EXPECT_TRUE(form->Controls().List(ListBox::ArenaSelectMap).items.empty());
  EXPECT_EQ(form->Controls().List(ListBox::ArenaSelectMap).index, -1);
  EXPECT_EQ(S().ArenaMap, "arena1.qen");
  EXPECT_EQ(S().CitadelMap, "battle2Keep.qen");
}

TEST_F(StartupTest, PathWithoutSeparatorStillFindsTheMaps) {
  form->Startup();
  std::string folder = copy.game;
  folder.pop_back();
  form->Controls().SetPathText("  " + folder + " ");
  EXPECT_EQ(form->Controls().Text(TextBox::QenPath), "  " + folder + " ");
  EXPECT_EQ(S().GameFolder, folder);
  EXPECT_EQ(form->Controls().List(ListBox::ArenaSelectMap).items, kArenaMaps);
  EXPECT_EQ(SettingsFileText(), "\"" + folder + "\"\r\n");
}

TEST_F(StartupTest, ClearingThePathWritesTwoQuotesAndTheNextStartIsEmpty) {
  StartOnGame();
  form->Controls().SetPathText("");
  EXPECT_EQ(SettingsFileText(), "\"\"\r\n");
  test::RecordingStarter s2;
  MainForm next(prompter, s2, copy.app);
  next.Startup();
  EXPECT_EQ(next.Controls().Text(TextBox::QenPath), "");
  EXPECT_EQ(next.Controls().Settings().GameFolder, "");
}

TEST_F(StartupTest, PathBoxTakesAtMost255StoredCharacters) {
  form->Startup();
  form->Controls().SetPathText(std::string(300, 'p'));
  EXPECT_EQ(form->Controls().Text(TextBox::QenPath), std::string(255, 'p'));
  form->Controls().SetPathText("/srv/\xE2\x82\xAC/");  // the euro sign: in the code page, one byte
  EXPECT_EQ(SettingsFileText(), "\"/srv/\x80/\"\r\n");
  form->Controls().SetPathText("/srv/\xE2\x82\xAC/\xE4\xB8\xAD/");  // a CJK character is kept too, as UTF-8
  EXPECT_EQ(form->Controls().Text(TextBox::QenPath), "/srv/\xE2\x82\xAC/\xE4\xB8\xAD/");
  EXPECT_EQ(SettingsFileText(), "\"?utf8?/srv/\xE2\x82\xAC/\xE4\xB8\xAD/\"\r\n");
}

TEST_F(StartupTest, BrowseTakesTheGameFolderFromThePicker) {
  form->Startup();
  std::string bare = copy.game;
  const std::string s(1, bare.back());
  bare.pop_back();
#ifdef _WIN32
  const std::string root = "C:\\";
#else
  const std::string root = "/";
#endif
  struct Case {
    std::string chosen;
    std::string box;
  } cases[] = {
      {bare + s + "System", copy.game},                 // the System folder selects the game folder
      {"", copy.game},                                  // Cancel: nothing changes
      {bare + s + "system", bare + s + "system" + s},  // compared with case: not cut
      {bare, copy.game},
      {root, root},
  };
  for (const Case& c : cases) {
    prompter.folders.push_back(c.chosen);
    form->Browse();
    EXPECT_EQ(form->Controls().Text(TextBox::QenPath), c.box) << c.chosen;
    EXPECT_EQ(SettingsFileText(), "\"" + c.box + "\"\r\n") << c.chosen;
  }
}

TEST_F(StartupTest, BrowsingTheSameFolderAgainChangesNothing) {
  StartOnGame();
  std::filesystem::remove(copy.app + "Tarnhold.ini");
  prompter.folders.push_back(copy.game);
  form->Browse();
  EXPECT_FALSE(std::filesystem::exists(copy.app + "Tarnhold.ini"));
  EXPECT_EQ(form->Controls().Text(TextBox::QenPath), copy.game);
}

TEST_F(StartupTest, SettingsFileThatCannotBeWrittenIsReportedOnce) {
  form->Startup();
  qen::SetAtomicWriteFailAfterBytes(0);
  form->Controls().SetPathText("/a");
  form->Controls().SetPathText("/ab");
  qen::SetAtomicWriteFailAfterBytes(-1);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find(copy.app + "Tarnhold.ini"), std::string::npos) << Messages()[0];
  EXPECT_NE(Messages()[0].find(qen::test::DiskFullText()), std::string::npos) << Messages()[0];
  form->Controls().SetPathText("/abc");
  EXPECT_EQ(SettingsFileText(), "\"/abc\"\r\n");
  // After a good write, a new failure is reported again.
  qen::SetAtomicWriteFailAfterBytes(0);
  form->Controls().SetPathText("/abcd");
  qen::SetAtomicWriteFailAfterBytes(-1);
  EXPECT_EQ(Messages().size(), 2u);
}

// What the controls tell the user reaches the Prompter as a message box with
// the program's title and an OK button.
TEST_F(StartupTest, ControlMessagesReachThePrompter) {
  StartOnGame();
  form->Controls().SetNumericText(NumericBox::ArenaKillsToWin, "101");
  ASSERT_EQ(Messages(), (Names{"Value must be between 0 and 100"}));
  EXPECT_EQ(prompter.shown.back().title, "Tarnhold");
  EXPECT_EQ(prompter.shown.back().buttons, qen::MsgButtons::Ok);
  EXPECT_EQ(prompter.shown.back().icon, qen::MsgIcon::None);
  qen::SetAtomicWriteFailAfterBytes(0);
  form->Controls().SetPathText("/a");
  qen::SetAtomicWriteFailAfterBytes(-1);
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(prompter.shown.back().title, "Tarnhold");
  EXPECT_EQ(prompter.shown.back().buttons, qen::MsgButtons::Ok);
  EXPECT_EQ(prompter.shown.back().icon, qen::MsgIcon::Exclamation);
}

}  // namespace
}  // namespace tarnhold
