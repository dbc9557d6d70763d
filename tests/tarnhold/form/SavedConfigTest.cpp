// Saving and loading Arena and Citadel configurations.
#include <sys/stat.h>

#include <filesystem>

#include "ConfigRecords.h"
#include "AtomicFile.h"
#include "Cp1252.h"
#include "FormFixture.h"
#include "GamePaths.h"
#include "SettingsPath.h"

namespace tarnhold {
namespace {

using Names = std::vector<std::string>;

// Tests in this fixture set values through the form's controls, write a configuration into the
// temporary folder, load it back and compare two things: what the controls show and what S()
// holds. Both matter, because a load must bring the controls and the settings behind them to the
// same state. Where a test needs values that the controls would not let through, it encodes a
// record itself and writes the bytes, so that the load alone is on trial.
class SavedConfigTest : public test::FormTest {
 protected:
  // The expected map names and list positions come from the copied game folder, so the form has to
  // be started on it before a test picks a list entry.
  void SetUp() override { StartOnGame(); }
  std::string File(const std::string& name) const { return copy.temp.File(name); }
};

TEST_F(SavedConfigTest, ArenaSaveThenLoadGivesEveryValueBack) {
  // The four numbers typed below, 25, 30, 12 and 20, differ from one another, so two number fields
  // swapped in the record would show up in the comparison after the load.
  form->Controls().SetText(TextBox::ArenaServerName, "Night arena");
  form->Controls().SelectListEntry(ListBox::ArenaSelectMap, 2);
  form->Controls().SetNumericText(NumericBox::ArenaKillsToWin, "25");
  form->Controls().SetNumericText(NumericBox::ArenaTimeLimit, "30");
  form->Controls().SelectListEntry(ListBox::CycleArenaLevels, 1);
  form->Controls().SetNumericText(NumericBox::ArenaPlayerCountLimit, "12");
  form->Controls().SetNumericText(NumericBox::ArenaMaxClientFrameRate, "20");
  form->Controls().SetText(TextBox::ArenaAdminPassword, "adm");
  form->Controls().SetText(TextBox::ArenaGamePassword, "join");
  form->Controls().SetLoopChecked(Mode::Arena, true);
  ASSERT_TRUE(form->SaveArenaConfig(File("night.are")));
  // The record has a fixed length whatever the texts are: 1132 bytes for Arena. A file of 1131
  // bytes is refused as too short in a later test.
  EXPECT_EQ(std::filesystem::file_size(File("night.are")), 1132u);

  // Change everything, even the folder.
  form->Controls().SetText(TextBox::ArenaServerName, "other");
  form->Controls().SelectListEntry(ListBox::ArenaSelectMap, 0);
  form->Controls().SetNumericText(NumericBox::ArenaKillsToWin, "5");
  form->Controls().SetNumericText(NumericBox::ArenaTimeLimit, "6");
  form->Controls().SelectListEntry(ListBox::CycleArenaLevels, 0);
  form->Controls().SetNumericText(NumericBox::ArenaPlayerCountLimit, "7");
  form->Controls().SetNumericText(NumericBox::ArenaMaxClientFrameRate, "8");
  form->Controls().SetText(TextBox::ArenaAdminPassword, "x");
  form->Controls().SetText(TextBox::ArenaGamePassword, "y");
  form->Controls().SetLoopChecked(Mode::Arena, false);
  // With another folder in the path box, the load has to bring the saved folder back before the
  // map can be found in its list.
  form->Controls().SetPathText("/elsewhere/");

  ASSERT_TRUE(form->LoadArenaConfig(File("night.are")));
  EXPECT_EQ(form->Controls().Text(TextBox::QenPath), copy.game);
  // The load also stores the restored folder in the settings file, as one quoted line ending in CR
  // LF, so the next start of the program begins with it.
  EXPECT_EQ(SettingsFileText(), "\"" + copy.game + "\"\r\n");
  EXPECT_EQ(form->Controls().Text(TextBox::ArenaServerName), "Night arena");
  EXPECT_EQ(form->Controls().List(ListBox::ArenaSelectMap).index, 2);
  EXPECT_EQ(S().ArenaMap, "ArenaCanyon.qen");
  EXPECT_EQ(form->Controls().NumericText(NumericBox::ArenaKillsToWin), "25");
  EXPECT_EQ(form->Controls().NumericText(NumericBox::ArenaTimeLimit), "30");
  EXPECT_EQ(form->Controls().List(ListBox::CycleArenaLevels).index, 1);
  EXPECT_EQ(form->Controls().NumericText(NumericBox::ArenaPlayerCountLimit), "12");
  EXPECT_EQ(form->Controls().NumericText(NumericBox::ArenaMaxClientFrameRate), "20");
  EXPECT_EQ(form->Controls().Text(TextBox::ArenaAdminPassword), "adm");
  EXPECT_EQ(form->Controls().Text(TextBox::ArenaGamePassword), "join");
  EXPECT_TRUE(form->Controls().LoopChecked(Mode::Arena));
  // The boxes hold text and the settings hold numbers, so both sides are compared: a load that
  // filled the boxes alone would pass the checks above and fail here.
  EXPECT_EQ(S().KillsToWin, 25);
  EXPECT_EQ(S().TimeLimit, 30);
  EXPECT_EQ(S().CycleLevels, 1);
  EXPECT_EQ(S().PlayerCountLimit, 12);
  EXPECT_EQ(S().MaxClientFrameRate, 20);
  EXPECT_EQ(S().AdminPassword, "adm");
  EXPECT_EQ(S().GamePassword, "join");
  EXPECT_EQ(S().LoopServer, 1);
  EXPECT_EQ(form->Controls().CurrentTab(), kArenaTab);
  EXPECT_TRUE(Messages().empty());
}

// A game folder outside the code page survives a save and a load, in both
// modes; one too long for the record's field is not saved at all.
TEST_F(SavedConfigTest, GameFolderOutsideTheCodePageComesBackExactly) {
#ifdef _WIN32
  // The name holds UTF-8 letters that Windows-1252 lacks, and a blank. On other systems it holds
  // double quotes as well, the same character that encloses the folder in the settings file.
  const std::string folder = copy.temp.File("\xD0\xB8\xD0\xB3\xD1\x80\xD0\xB0 1\\");  // no quote in a Windows name
#else
  const std::string folder = copy.temp.File("\xD0\xB8\xD0\xB3\xD1\x80\xD0\xB0 \"1\"/");
#endif
  std::filesystem::create_directories(folder);
  // Browse takes its answer from this queue, so the folder must be in it before the call.
  prompter.folders.push_back(folder);
  form->Browse();  // the folder dialog, not the path box, where only the code page can be typed
  ASSERT_EQ(S().GameFolder, folder);
  ASSERT_TRUE(form->SaveArenaConfig(File("far.are")));
  ASSERT_TRUE(form->SaveCitadelConfig(File("far.cit")));
  // The path goes back to the plain game folder before each load. Without this the folder would
  // still be the right one from the save, and a load that did nothing would pass.
  form->Controls().SetPathText(copy.game);
  ASSERT_TRUE(form->LoadArenaConfig(File("far.are")));
  EXPECT_EQ(S().GameFolder, folder);
  EXPECT_EQ(form->Controls().Text(TextBox::QenPath), folder);
  form->Controls().SetPathText(copy.game);
  ASSERT_TRUE(form->LoadCitadelConfig(File("far.cit")));
  EXPECT_EQ(S().GameFolder, folder);

  // A folder too long for the field can only come from Tarnhold.ini (the
  // picker does not take it).
  const char sep = qen::PathSeparator();
  // The length in stored characters is 1 + 120 + 1 for this line and 100 * 2 for the loop, 322
  // together; the separator added below makes it 323, more than the record's folder field takes.
  // Counted in letters it would be much shorter, so a length check made before the conversion
  // could let it through.
  std::string longFolder = sep + std::string(120, 'x') + sep;
  for (int i = 0; i < 100; ++i) longFolder += "\xD0\xB8";  // two stored characters each
  // The settings file is written by hand and a new form started on it, because the form reads the
  // folder at its start. PathForSettings must leave nothing for the lossy conversion to lose; the
  // ASSERT on GameFolder below proves that the exact folder came back.
  copy.temp.Write("app/Tarnhold.ini", "\"" + qen::Utf8ToCp1252Lossy(qen::PathForSettings(longFolder + sep)) + "\"\r\n");
  form = std::make_unique<MainForm>(prompter, starter, copy.app);
  form->Startup();
  ASSERT_EQ(S().GameFolder, longFolder + sep);
  // This drops whatever the second start showed, so the single message counted below is the one
  // from the save.
  prompter = qen::ScriptedPrompter();
  EXPECT_FALSE(form->SaveArenaConfig(File("long.are")));
  // The refusal has to come before the file is made, or a record without a usable folder would be
  // left behind.
  EXPECT_FALSE(std::filesystem::exists(File("long.are")));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("too long"), std::string::npos) << Messages()[0];
}

TEST_F(SavedConfigTest, CitadelConfigurationComesBackWithItsMapsLabelsAndRange) {
  form->Controls().SelectTab(kCitadelTab);
  form->Controls().SetNumberOfCitadels(3);
  // Three citadels begin with 3 seals to win and 1 per citadel. This step makes the goal 4, which
  // moves the range per citadel to 2..3 and the value to 2; the next step makes it 3. The ranges
  // seen in these tests fit one pattern: the minimum is the goal divided by the citadels, rounded
  // up, and the maximum is the goal less one. For 4 seals and 3 citadels that gives 2 and 3.
  form->Controls().SpinUp(UpDown::SealsToWin);
  form->Controls().SpinUp(UpDown::SealsPerCitadel);
  form->Controls().SelectListEntry(ListBox::CitadelSelectMap, 1);
  form->Controls().SelectListEntry(ListBox::AutoTeamSelection, 1);
  form->Controls().SetNumericText(NumericBox::MaxTeamSize, "3");
  form->Controls().SetText(TextBox::CitadelServerName, "Siege");
  ASSERT_EQ(S().SealsToWin, 4);
  ASSERT_EQ(S().SealsPerCitadel, 3);
  form->Controls().SpinDown(UpDown::SealsPerCitadel);
  ASSERT_EQ(S().SealsPerCitadel, 2);
  ASSERT_TRUE(form->SaveCitadelConfig(File("siege.cit")));
  const std::string bytes = copy.Read("siege.cit");
  // The Citadel record is ten bytes longer than the Arena one, and its map name begins at byte
  // 271. These positions are the file format: moving a field makes configurations saved earlier
  // unreadable.
  ASSERT_EQ(bytes.size(), 1142u);
  EXPECT_EQ(bytes.substr(271, 15), "battle3Ford.qen");

  // Back to 2 citadels on the Arena tab, then load.
  form->Controls().SetNumberOfCitadels(2);
  form->Controls().SelectListEntry(ListBox::AutoTeamSelection, 0);
  form->Controls().SetNumericText(NumericBox::MaxTeamSize, "1");
  // Starting from the other tab shows that the load itself brings the Citadel tab to the front.
  form->Controls().SelectTab(kArenaTab);
  ASSERT_TRUE(form->LoadCitadelConfig(File("siege.cit")));
  // The list holds maps for three citadels again. The number of citadels has to be set before the
  // map is looked up, since battle3Ford.qen is not among the maps offered for two.
  EXPECT_EQ(form->Controls().List(ListBox::CitadelSelectMap).items, (Names{"Battle3Fens.qen", "battle3Ford.qen"}));
  EXPECT_EQ(form->Controls().List(ListBox::CitadelSelectMap).index, 1);
  EXPECT_EQ(S().CitadelMap, "battle3Ford.qen");
  EXPECT_EQ(form->Controls().ResultLabel(UpDown::NumberOfCitadels), "3");
  EXPECT_EQ(form->Controls().ResultLabel(UpDown::SealsToWin), "4");
  EXPECT_EQ(form->Controls().ResultLabel(UpDown::SealsPerCitadel), "2");
  // Four seals over three citadels allow 2..3 per citadel, so the saved 2 sits at the lower end
  // and must not be moved.
  EXPECT_EQ(form->Controls().UpDownOf(UpDown::SealsPerCitadel).min, 2);
  EXPECT_EQ(form->Controls().UpDownOf(UpDown::SealsPerCitadel).max, 3);
  EXPECT_EQ(form->Controls().UpDownOf(UpDown::SealsPerCitadel).value, 2);
  EXPECT_EQ(S().NumberOfCitadels, 3);
  EXPECT_EQ(S().SealsToWin, 4);
  EXPECT_EQ(S().SealsPerCitadel, 2);
  EXPECT_EQ(S().AutoTeamSelection, 1);
  EXPECT_EQ(S().MaxTeamSize, 3);
  EXPECT_EQ(form->Controls().NumericText(NumericBox::MaxTeamSize), "3");
  EXPECT_EQ(form->Controls().Text(TextBox::CitadelServerName), "Siege");
  EXPECT_EQ(form->Controls().CurrentTab(), kCitadelTab);
  // The flag has to be down again after a load; the test of missing and short files checks the
  // same for loads that fail.
  EXPECT_FALSE(S().LoadingCitadel);

  // The up-downs work on from the loaded values.
  form->Controls().SpinDown(UpDown::NumberOfCitadels);
  // Going from 3 to 2 citadels starts the seals afresh, at 2 to win and 1 per citadel, instead of
  // carrying over the loaded 4 and 2.
  EXPECT_EQ(S().NumberOfCitadels, 2);
  EXPECT_EQ(S().SealsToWin, 2);
  EXPECT_EQ(S().SealsPerCitadel, 1);
}

TEST_F(SavedConfigTest, CitadelLoadWithUnchangedSealsStillSetsTheRangeOfTheLoadedPair) {
  // Saved: 3 citadels, 3 seals, 2 per citadel (range 1..2).
  ServerSettings saved = S();
  saved.GameFolder = copy.game;
  saved.NumberOfCitadels = 3;
  saved.SealsToWin = 3;
  saved.SealsPerCitadel = 2;
  saved.CitadelMap = "battle3Ford.qen";
  copy.temp.Write("three.cit", EncodeCitadelRecord(saved));
  // Shown: 2 citadels and 3 seals (range 2..2).
  form->Controls().SpinUp(UpDown::SealsToWin);
  // The goal is 3 both in the form and in the record. A range worked out only when the goal
  // changes would therefore stay at 2..2, although three citadels allow 1..2.
  ASSERT_EQ(form->Controls().UpDownOf(UpDown::SealsPerCitadel).min, 2);
  ASSERT_TRUE(form->LoadCitadelConfig(File("three.cit")));
  EXPECT_EQ(form->Controls().UpDownOf(UpDown::SealsPerCitadel).min, 1);
  EXPECT_EQ(form->Controls().UpDownOf(UpDown::SealsPerCitadel).max, 2);
  EXPECT_EQ(form->Controls().UpDownOf(UpDown::SealsPerCitadel).value, 2);
  EXPECT_EQ(S().SealsPerCitadel, 2);
  EXPECT_EQ(form->Controls().List(ListBox::CitadelSelectMap).Text(), "battle3Ford.qen");
}

TEST_F(SavedConfigTest, LoadingAnotherGameFolderRefillsTheMapsBeforeTheLookUp) {
  // A second installation with other maps.
  copy.temp.Write("other/Maps/arenaZed.qen", "");
  copy.temp.Write("other/Maps/arenaB.qen", "");
  copy.temp.Write("other/Maps/battle2Z.qen", "");
  copy.temp.MakeDir("other/System");
  ServerSettings saved = S();
  saved.GameFolder = copy.temp.File("other/");
  saved.ArenaMap = "arenaZed.qen";
  copy.temp.Write("other.are", EncodeArenaRecord(saved));
  // The folder must be taken over first and the lists refilled from it. Looked up in the old list,
  // arenaZed.qen would not be found and the first map would be chosen, which here is arenaB.qen.
  ASSERT_TRUE(form->LoadArenaConfig(File("other.are")));
  EXPECT_EQ(form->Controls().List(ListBox::ArenaSelectMap).items, (Names{"arenaB.qen", "arenaZed.qen"}));
  EXPECT_EQ(S().ArenaMap, "arenaZed.qen");
  // The Citadel list follows the new folder too, even though an Arena configuration was loaded.
  EXPECT_EQ(form->Controls().List(ListBox::CitadelSelectMap).items, (Names{"battle2Z.qen"}));
  EXPECT_EQ(SettingsFileText(), "\"" + copy.temp.File("other/") + "\"\r\n");
}

TEST_F(SavedConfigTest, MapNotFoundSelectsTheFirstMap) {
  ServerSettings saved = S();
  saved.GameFolder = copy.game;
  saved.ArenaMap = "gone.qen";
  copy.temp.Write("gone.are", EncodeArenaRecord(saved));
  // Entry 3 is selected beforehand, so index 0 after the load is the result of the fallback and
  // not a position left from the start.
  form->Controls().SelectListEntry(ListBox::ArenaSelectMap, 3);
  ASSERT_TRUE(form->LoadArenaConfig(File("gone.are")));
  EXPECT_EQ(form->Controls().List(ListBox::ArenaSelectMap).index, 0);
  EXPECT_EQ(S().ArenaMap, "arena1.qen");

  // Names compare with case.
  saved.ArenaMap = "arenacanyon.qen";
  // This name differs from the map at index 2 in its capitals alone, and still ends at the first
  // map.
  copy.temp.Write("case.are", EncodeArenaRecord(saved));
  form->Controls().SelectListEntry(ListBox::ArenaSelectMap, 3);
  ASSERT_TRUE(form->LoadArenaConfig(File("case.are")));
  EXPECT_EQ(S().ArenaMap, "arena1.qen");
  saved.ArenaMap = "ArenaCanyon.qen";
  copy.temp.Write("exact.are", EncodeArenaRecord(saved));
  // The exact spelling finds index 2, which shows that the case was the reason for the fallback
  // just before.
  ASSERT_TRUE(form->LoadArenaConfig(File("exact.are")));
  EXPECT_EQ(form->Controls().List(ListBox::ArenaSelectMap).index, 2);
}

TEST_F(SavedConfigTest, LongNamesAreCutAndPasswordsComeBackTrimmed) {
  // The box takes 60 characters, but the record's name field, which begins at byte 520, has room
  // for 50; the last ten are dropped at the save without a message that would stop it.
  form->Controls().SetText(TextBox::ArenaServerName, std::string(60, 'S'));
  form->Controls().SetText(TextBox::ArenaAdminPassword, "  adm  ");
  ASSERT_TRUE(form->SaveArenaConfig(File("a.are")));
  EXPECT_EQ(copy.Read("a.are").substr(520, 50), std::string(50, 'S'));
  ASSERT_TRUE(form->LoadArenaConfig(File("a.are")));
  EXPECT_EQ(S().ArenaServerName, std::string(50, 'S'));
  EXPECT_EQ(S().AdminPassword, "adm");
}

TEST_F(SavedConfigTest, LoadingArenaWhileCitadelShowsSwitchesTabs) {
  ASSERT_TRUE(form->SaveArenaConfig(File("a.are")));
  form->Controls().SelectTab(kCitadelTab);
  // An empty number box on the tab being left must neither stop the load nor hold the form on that
  // tab.
  form->Controls().SetNumericText(NumericBox::CitadelTimeLimit, "");
  ASSERT_TRUE(form->LoadArenaConfig(File("a.are")));
  EXPECT_EQ(form->Controls().CurrentTab(), kArenaTab);
}

TEST_F(SavedConfigTest, OutOfRangeNumberShowsItsMessageOnceAndKeepsTheNumberRead) {
  ServerSettings saved = S();
  saved.GameFolder = copy.game;
  saved.KillsToWin = 250;
  copy.temp.Write("big.are", EncodeArenaRecord(saved));
  form->Controls().SelectTab(kCitadelTab);  // the tab switch back puts the number in again
  ASSERT_TRUE(form->LoadArenaConfig(File("big.are")));
  EXPECT_EQ(Messages(), (Names{"Value must be between 0 and 100"}));
  // The box and the settings differ on purpose after such a load: the box refuses 250 and goes
  // empty, while KillsToWin keeps the number that was read.
  EXPECT_EQ(form->Controls().NumericText(NumericBox::ArenaKillsToWin), "");
  EXPECT_EQ(S().KillsToWin, 250);
}

TEST_F(SavedConfigTest, ListIndexesAndFlagsOutsideZeroAndOneCountAsSet) {
  ServerSettings saved = S();
  saved.GameFolder = copy.game;
  // Flags other than 0 count as set, so 7, -1 and 2 all become 1. The counts are brought into
  // range instead: 9 citadels become 4 and 0 seals become 2. Two seals over four citadels leave
  // the range 1..1, so the 5 per citadel becomes 1. The goal must be settled before the value per
  // citadel is limited.
  saved.CycleLevels = 7;
  saved.AutoTeamSelection = -1;
  saved.LoopServer = 2;
  saved.NumberOfCitadels = 9;
  saved.SealsToWin = 0;
  saved.SealsPerCitadel = 5;
  copy.temp.Write("odd.cit", EncodeCitadelRecord(saved));
  ASSERT_TRUE(form->LoadCitadelConfig(File("odd.cit")));
  EXPECT_EQ(S().CycleLevels, 1);
  EXPECT_EQ(S().AutoTeamSelection, 1);
  EXPECT_EQ(S().LoopServer, 1);
  EXPECT_EQ(S().NumberOfCitadels, 4);
  EXPECT_EQ(S().SealsToWin, 2);
  EXPECT_EQ(S().SealsPerCitadel, 1);
  EXPECT_EQ(form->Controls().List(ListBox::CycleCitadelLevels).index, 1);
  EXPECT_EQ(form->Controls().ResultLabel(UpDown::NumberOfCitadels), "4");
  EXPECT_TRUE(form->Controls().LoopChecked(Mode::Citadel));
}

TEST_F(SavedConfigTest, SavingOverALongerFileKeepsItsTail) {
  copy.temp.Write("long.are", std::string(1200, 'x'));
  ASSERT_TRUE(form->SaveArenaConfig(File("long.are")));
  const std::string bytes = copy.Read("long.are");
  ASSERT_EQ(bytes.size(), 1200u);
  // The record replaces the first 1132 bytes, and the remaining 1200 - 1132 = 68 stay as they
  // were.
  EXPECT_EQ(bytes.substr(0, 1132), EncodeArenaRecord(S()));
  EXPECT_EQ(bytes.substr(1132), std::string(68, 'x'));
}

#ifndef _WIN32
TEST_F(SavedConfigTest, NewConfigurationIsReadableByItsOwnerOnly) {
  ASSERT_TRUE(form->SaveCitadelConfig(File("secret.cit")));
  struct stat st {};
  ASSERT_EQ(stat(File("secret.cit").c_str(), &st), 0);
  // The record holds the admin and game passwords, so a new file gives no rights to the group or
  // to others. The mask removes the file type bits that stat returns along with the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // An existing file keeps the permissions its owner gave it.
  copy.temp.Write("shared.are", "");
  std::filesystem::permissions(File("shared.are"), std::filesystem::perms(0644));
  ASSERT_TRUE(form->SaveArenaConfig(File("shared.are")));
  ASSERT_EQ(stat(File("shared.are").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}
#endif

TEST_F(SavedConfigTest, SaveThatCannotBeWrittenNamesTheFileAndTheReason) {
  copy.temp.Write("keep.are", "old");
  qen::SetAtomicWriteFailAfterBytes(10);
  const bool saved = form->SaveArenaConfig(File("keep.are"));
  // The forced failure is switched off before the first check. An ASSERT that fails returns from
  // the test at once, and the setting would otherwise still be on for the tests after it.
  qen::SetAtomicWriteFailAfterBytes(-1);
  EXPECT_FALSE(saved);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find(File("keep.are")), std::string::npos) << Messages()[0];
  EXPECT_NE(Messages()[0].find(qen::test::DiskFullText()), std::string::npos) << Messages()[0];
  // A save broken off after 10 bytes must leave the earlier file whole.
  EXPECT_EQ(copy.Read("keep.are"), "old");
}

TEST_F(SavedConfigTest, LoadOfAMissingOrShortFileChangesNothingAndCreatesNothing) {
  // Each file is one byte short of its record, 1131 for 1132 and 1141 for 1142, which tests the
  // length check exactly at its limit.
  copy.temp.Write("short.are", std::string(1131, ' '));
  copy.temp.Write("short.cit", std::string(1141, ' '));
  form->Controls().SetNumericText(NumericBox::ArenaKillsToWin, "42");
  struct Case {
    bool arena;
    std::string file;
    const char* reason;
  } cases[] = {{true, File("missing.are"), "No such file"},
               {true, File("short.are"), "shorter than one Arena configuration"},
               {false, File("short.cit"), "shorter than one Citadel configuration"},
               {false, File("missing.cit"), "No such file"}};
  for (const Case& c : cases) {
    prompter.shown.clear();
    const bool loaded = c.arena ? form->LoadArenaConfig(c.file) : form->LoadCitadelConfig(c.file);
    EXPECT_FALSE(loaded);
    ASSERT_EQ(Messages().size(), 1u) << c.file;
    EXPECT_NE(Messages()[0].find(c.file), std::string::npos) << Messages()[0];
    EXPECT_NE(Messages()[0].find(c.reason), std::string::npos) << Messages()[0];
    // The 42 typed before the loop must survive all four failed loads, the Citadel ones included.
    EXPECT_EQ(S().KillsToWin, 42);
    EXPECT_FALSE(S().LoadingCitadel);
  }
  EXPECT_FALSE(std::filesystem::exists(File("missing.are")));
  EXPECT_FALSE(std::filesystem::exists(File("missing.cit")));
}

TEST_F(SavedConfigTest, MenuCommandsUseTheOneDialogWithTheModesFilter) {
  // Each command takes one answer from this queue in order, and the empty one stands for Cancel.
  prompter.files = {File("menu.are"), File("menu.are"), std::nullopt, File("menu"), File("menu")};
  form->SaveArenaCommand();
  form->LoadArenaCommand();
  form->LoadCitadelCommand();  // Cancel: silent
  form->SaveCitadelCommand();  // a name without extension is used as typed
  form->LoadCitadelCommand();
  // Messages land in the same list as dialogs, so exactly five entries also show that the
  // cancelled load said nothing.
  ASSERT_EQ(prompter.shown.size(), 5u);
  const struct {
    const char* kind;
    const char* filter;
  } expected[] = {{"save", "All Files (*.*)|*.*|Arena Files (*.are)|*.are"},
                  {"open", "All Files (*.*)|*.*|Arena Files (*.are)|*.are"},
                  {"open", "All Files (*.*)|*.*|Citadel Files (*.cit)|*.cit"},
                  {"save", "All Files (*.*)|*.*|Citadel Files (*.cit)|*.cit"},
                  {"open", "All Files (*.*)|*.*|Citadel Files (*.cit)|*.cit"}};
  for (std::size_t i = 0; i < 5; ++i) {
    const auto& shown = prompter.shown[i];
    EXPECT_EQ(shown.kind, expected[i].kind) << i;
    EXPECT_EQ(shown.spec.filter, expected[i].filter) << i;
    // The filter index counts from 1, so 2 selects the mode's own files and not the entry for all
    // files.
    EXPECT_EQ(shown.spec.filterIndex, 2) << i;
    EXPECT_EQ(shown.spec.overwritePrompt, shown.kind == "save") << i;
    EXPECT_EQ(shown.spec.title, "") << i;
  }
  EXPECT_EQ(prompter.shown[0].spec.initialName, "");
  EXPECT_EQ(prompter.shown[1].spec.initialName, File("menu.are"));  // the last name is offered again
  EXPECT_TRUE(std::filesystem::exists(File("menu.are")));
  // No extension was added to the typed name, and the size of 1142 tells that the Citadel record
  // was written to it.
  EXPECT_EQ(std::filesystem::file_size(File("menu")), 1142u);
  EXPECT_EQ(form->Controls().CurrentTab(), kCitadelTab);
}

}  // namespace
}  // namespace tarnhold
