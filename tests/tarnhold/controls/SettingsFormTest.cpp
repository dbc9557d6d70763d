// The two tabs: numeric boxes, text boxes, lists, tab switching and the
// linked up-downs.
#include "ControlsFixture.h"

namespace tarnhold {
namespace {

using Names = std::vector<std::string>;

// The tests count on the state after Startup on the sample game: two citadels, two seals to win,
// one seal per citadel and the map battle2Keep.qen. A change to the sample game or to the defaults
// moves the numbers expected below.
class SettingsFormTest : public test::ControlsTest {
 protected:
  void SetUp() override { StartOnGame(); }
  // Empties a box by Backspace keys, as a user would, since TypeKey adds to what the box already
  // shows. Ends only if Backspace shortens the text; a filter that refused U'\b' would make this
  // loop for ever.
  void Clear(NumericBox box) {
    while (!controls->NumericText(box).empty()) controls->TypeKey(box, U'\b');
  }
};

TEST_F(SettingsFormTest, TypingPastTheBoundShowsTheMessageEmptiesTheBoxAndKeepsTheLastValue) {
  Clear(NumericBox::ArenaKillsToWin);
  controls->TypeKey(NumericBox::ArenaKillsToWin, U'1');
  EXPECT_EQ(S().KillsToWin, 1);
  controls->TypeKey(NumericBox::ArenaKillsToWin, U'0');
  EXPECT_EQ(S().KillsToWin, 10);
  EXPECT_TRUE(Messages().empty());
  // The third key makes 101, over the bound of 100.
  controls->TypeKey(NumericBox::ArenaKillsToWin, U'1');
  EXPECT_EQ(Messages(), (Names{"Value must be between 0 and 100"}));
  // The form shows it with the program's title and an OK button
  // (StartupTest.ControlMessagesReachThePrompter).
  EXPECT_EQ(told.back().icon, qen::MsgIcon::None);
  EXPECT_EQ(controls->NumericText(NumericBox::ArenaKillsToWin), "");
  // Emptying the box does not store 0 or nothing: the setting keeps 10, the last number that was
  // within the bound.
  EXPECT_EQ(S().KillsToWin, 10);
}

TEST_F(SettingsFormTest, EveryBoxChecksItsOwnBound) {
  struct Case {
    NumericBox box;
    // A pointer to the member, so that one loop can check all boxes. The Arena and Citadel boxes
    // of a pair name the same field, because the two tabs share that setting.
    std::int16_t ServerSettings::*field;
    const char* atBound;
    int bound;
    const char* over;
    int kept;  // the value after the keys of `over` but its last
    const char* message;
  } cases[] = {
      {NumericBox::ArenaKillsToWin, &ServerSettings::KillsToWin, "100", 100, "101", 10, "Value must be between 0 and 100"},
      {NumericBox::CitadelKillsToWin, &ServerSettings::KillsToWin, "100", 100, "200", 20, "Value must be between 0 and 100"},
      {NumericBox::ArenaTimeLimit, &ServerSettings::TimeLimit, "60", 60, "61", 6, "Value must be between 0 and 60"},
      {NumericBox::CitadelTimeLimit, &ServerSettings::TimeLimit, "60", 60, "99", 9, "Value must be between 0 and 60"},
      {NumericBox::ArenaPlayerCountLimit, &ServerSettings::PlayerCountLimit, "16", 16, "17", 1, "Value must be between 0 and 16"},
      {NumericBox::CitadelPlayerCountLimit, &ServerSettings::PlayerCountLimit, "16", 16, "17", 1, "Value must be between 0 and 16"},
      {NumericBox::ArenaMaxClientFrameRate, &ServerSettings::MaxClientFrameRate, "30", 30, "31", 3, "Value must be between 0 and 30"},
      {NumericBox::CitadelMaxClientFrameRate, &ServerSettings::MaxClientFrameRate, "30", 30, "40", 4, "Value must be between 0 and 30"},
      {NumericBox::MaxTeamSize, &ServerSettings::MaxTeamSize, "4", 4, "5", 4, "Value must be between 0 and 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.atBound);
    // Messages pile up over the cases; without this the check for none at the bound would see the
    // message of the case before.
    told.clear();
    Clear(c.box);
    Type(c.box, c.atBound);
    EXPECT_EQ(S().*c.field, c.bound);
    EXPECT_TRUE(Messages().empty());
    // Clearing leaves the setting alone. MaxTeamSize shows it: "5" is over the bound with its
    // first key, so the 4 kept is the one typed before the box was emptied. For "200" the keys
    // store 2, then 20, and the last is refused, which keeps 20.
    Clear(c.box);
    Type(c.box, c.over);
    EXPECT_EQ(Messages(), (Names{c.message}));
    EXPECT_EQ(controls->NumericText(c.box), "");
    EXPECT_EQ(S().*c.field, c.kept);
  }
}

TEST_F(SettingsFormTest, KeyFilterSwallowsLettersMinusAndBlanks) {
  Clear(NumericBox::ArenaTimeLimit);
  // '/' is the character just below '0', so a digit range that starts one too low is caught;
  // U+00E9 stands for letters beyond ASCII.
  for (char32_t c : {U'a', U'-', U' ', U'+', U'x', U'\u00e9', U'/'}) controls->TypeKey(NumericBox::ArenaTimeLimit, c);
  EXPECT_EQ(controls->NumericText(NumericBox::ArenaTimeLimit), "");
  Type(NumericBox::ArenaTimeLimit, "2");
  // A refused key between two digits must neither end the number nor clear the box: 2, q, 5 gives
  // 25.
  controls->TypeKey(NumericBox::ArenaTimeLimit, U'q');
  Type(NumericBox::ArenaTimeLimit, "5");
  EXPECT_EQ(controls->NumericText(NumericBox::ArenaTimeLimit), "25");
  EXPECT_EQ(S().TimeLimit, 25);
  // The length limit comes before the bound. 259 would be over 60 and empty the box with a
  // message, but the third character is dropped first, so 25 stays.
  Type(NumericBox::ArenaTimeLimit, "9");  // at most 2 characters
  EXPECT_EQ(controls->NumericText(NumericBox::ArenaTimeLimit), "25");
}

TEST_F(SettingsFormTest, FractionsRoundHalvesToEven) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"1.", 1}, {"2.5", 2}, {"3.5", 4}, {"4.6", 5}};
  // SetNumericText replaces the whole text, so no clearing is needed. The expected values 1, 2, 4
  // and 5 all differ, so a setting left over from the case before cannot pass for the right one.
  for (const Case& c : cases) {
    controls->SetNumericText(NumericBox::ArenaKillsToWin, c.text);
    EXPECT_EQ(S().KillsToWin, c.value) << c.text;
  }
}

// Follows one setting through a row of pastes. "a-4b" is filtered to "4", which is stored; "." and
// ".." pass the filter but are no numbers, so 4 stays; "123456" becomes "123", which is over 100,
// so the box is emptied and 4 stays again.
TEST_F(SettingsFormTest, PastedTextIsFilteredAndNonNumbersCountAsEmpty) {
  controls->SetNumericText(NumericBox::ArenaKillsToWin, "7");
  controls->SetNumericText(NumericBox::ArenaKillsToWin, "a-4b");
  EXPECT_EQ(controls->NumericText(NumericBox::ArenaKillsToWin), "4");
  EXPECT_EQ(S().KillsToWin, 4);
  controls->SetNumericText(NumericBox::ArenaKillsToWin, ".");
  EXPECT_EQ(S().KillsToWin, 4);
  controls->SetNumericText(NumericBox::ArenaKillsToWin, "..");
  EXPECT_EQ(S().KillsToWin, 4);
  controls->SetNumericText(NumericBox::ArenaKillsToWin, "123456");  // cut at 3 characters, then checked
  EXPECT_EQ(controls->NumericText(NumericBox::ArenaKillsToWin), "");
  // Exactly one message: the pastes of "." and ".." before it must have told the user nothing.
  EXPECT_EQ(Messages(), (Names{"Value must be between 0 and 100"}));
  EXPECT_EQ(S().KillsToWin, 4);
  controls->SetNumericText(NumericBox::ArenaKillsToWin, "");
  EXPECT_EQ(S().KillsToWin, 4);
}

TEST_F(SettingsFormTest, SharedSettingsFollowTheUserToTheOtherTab) {
  controls->SetNumericText(NumericBox::ArenaTimeLimit, "20");
  controls->SetNumericText(NumericBox::ArenaKillsToWin, "15");
  controls->SetNumericText(NumericBox::ArenaPlayerCountLimit, "8");
  controls->SetNumericText(NumericBox::ArenaMaxClientFrameRate, "25");
  controls->SelectListEntry(ListBox::CycleArenaLevels, 1);
  controls->SetText(TextBox::ArenaAdminPassword, " adm ");
  controls->SetText(TextBox::ArenaGamePassword, "game");
  controls->SetLoopChecked(Mode::Arena, true);
  // The values were entered on the Arena tab; the Citadel controls are read only after the switch,
  // which is when they must show them.
  controls->SelectTab(kCitadelTab);
  EXPECT_EQ(controls->NumericText(NumericBox::CitadelTimeLimit), "20");
  EXPECT_EQ(controls->NumericText(NumericBox::CitadelKillsToWin), "15");
  EXPECT_EQ(controls->NumericText(NumericBox::CitadelPlayerCountLimit), "8");
  EXPECT_EQ(controls->NumericText(NumericBox::CitadelMaxClientFrameRate), "25");
  EXPECT_EQ(controls->List(ListBox::CycleCitadelLevels).index, 1);
  // The blanks around the password must survive the switch as well as the typing.
  EXPECT_EQ(controls->Text(TextBox::CitadelAdminPassword), " adm ");
  EXPECT_EQ(controls->Text(TextBox::CitadelGamePassword), "game");
  EXPECT_TRUE(controls->LoopChecked(Mode::Citadel));

  // And back: an emptied box shows the stored value again.
  controls->SetNumericText(NumericBox::CitadelTimeLimit, "");
  controls->SetLoopChecked(Mode::Citadel, false);
  controls->SelectTab(kArenaTab);
  EXPECT_FALSE(controls->LoopChecked(Mode::Arena));
  // Both check boxes stand for the one LoopServer setting, so unchecking it on the Citadel tab
  // also unchecks it on the Arena tab.
  EXPECT_EQ(S().LoopServer, 0);
  controls->SelectTab(kCitadelTab);
  EXPECT_EQ(controls->NumericText(NumericBox::CitadelTimeLimit), "20");
}

// The counterpart of the shared settings: server names and maps are held per mode, so changing the
// Arena ones and switching there and back must not touch the Citadel ones.
TEST_F(SettingsFormTest, TabSwitchLeavesNamesMapsAndCitadelSettingsAlone) {
  controls->SetText(TextBox::ArenaServerName, "Arena only");
  // Entries count from 0, so this is the third map of the list, ArenaCanyon.qen.
  controls->SelectListEntry(ListBox::ArenaSelectMap, 2);
  controls->SetNumericText(NumericBox::MaxTeamSize, "3");
  controls->SelectTab(kCitadelTab);
  controls->SelectTab(kArenaTab);
  EXPECT_EQ(controls->Text(TextBox::CitadelServerName), "Another Quendral Server");
  EXPECT_EQ(S().ArenaMap, "ArenaCanyon.qen");
  EXPECT_EQ(S().CitadelMap, "battle2Keep.qen");
  EXPECT_EQ(S().MaxTeamSize, 3);
  controls->SelectTab(kArenaTab);  // the shown tab again: nothing happens
  EXPECT_EQ(controls->CurrentTab(), kArenaTab);
}

// Only blanks at the ends of a server name go; the one inside "Night arena" stays. A blank in a
// password is part of it, so trimming there would change the password.
TEST_F(SettingsFormTest, ServerNamesAreTrimmedPasswordsKeptAsTyped) {
  controls->SetText(TextBox::ArenaServerName, "  Night arena  ");
  controls->SetText(TextBox::CitadelServerName, " Siege ");
  controls->SetText(TextBox::CitadelAdminPassword, "  secret ");
  controls->SetText(TextBox::ArenaGamePassword, " join");
  EXPECT_EQ(S().ArenaServerName, "Night arena");
  EXPECT_EQ(S().CitadelServerName, "Siege");
  EXPECT_EQ(S().AdminPassword, "  secret ");
  EXPECT_EQ(S().GamePassword, " join");
}

// The same 60 characters go into both name boxes to show that their limits differ: Arena keeps
// them all, Citadel cuts at 50. Passwords are cut at 25. Text that is too long is shortened, not
// refused.
TEST_F(SettingsFormTest, TextBoxLimits) {
  const std::string sixty(60, 'n');
  controls->SetText(TextBox::ArenaServerName, sixty);
  controls->SetText(TextBox::CitadelServerName, sixty);
  controls->SetText(TextBox::ArenaAdminPassword, std::string(30, 'a'));
  EXPECT_EQ(S().ArenaServerName, sixty);
  EXPECT_EQ(S().CitadelServerName, std::string(50, 'n'));
  EXPECT_EQ(S().AdminPassword, std::string(25, 'a'));
}

TEST_F(SettingsFormTest, ListsAndCheckBoxesStoreTheirValues) {
  controls->SelectListEntry(ListBox::CitadelSelectMap, 1);
  controls->SelectListEntry(ListBox::AutoTeamSelection, 1);
  controls->SelectListEntry(ListBox::CycleCitadelLevels, 1);
  controls->SetLoopChecked(Mode::Citadel, true);
  EXPECT_EQ(S().CitadelMap, "battle2Moor.qen");
  EXPECT_EQ(S().AutoTeamSelection, 1);
  EXPECT_EQ(S().CycleLevels, 1);
  EXPECT_EQ(S().LoopServer, 1);
  // The list has two maps, so index 7 is past its end; the selection made before must stay.
  controls->SelectListEntry(ListBox::CitadelSelectMap, 7);  // no such entry
  EXPECT_EQ(S().CitadelMap, "battle2Moor.qen");
}

// One step on the citadels reaches three other places: the seals to win follow to 3, the range of
// seals per citadel becomes 1..2, and the map list is filled anew. The old map is not in the new
// list, so its first entry becomes the setting.
TEST_F(SettingsFormTest, MoreCitadelsSetTheSealsAndRefillTheMaps) {
  controls->SpinUp(UpDown::NumberOfCitadels);
  EXPECT_EQ(controls->ResultLabel(UpDown::NumberOfCitadels), "3");
  EXPECT_EQ(controls->ResultLabel(UpDown::SealsToWin), "3");
  EXPECT_EQ(controls->ResultLabel(UpDown::SealsPerCitadel), "1");
  EXPECT_EQ(S().NumberOfCitadels, 3);
  EXPECT_EQ(S().SealsToWin, 3);
  EXPECT_EQ(S().SealsPerCitadel, 1);
  EXPECT_EQ(controls->UpDownOf(UpDown::SealsPerCitadel).min, 1);
  EXPECT_EQ(controls->UpDownOf(UpDown::SealsPerCitadel).max, 2);
  // The names differ in the case of their first letter, so picking maps by the citadel number must
  // ignore case.
  EXPECT_EQ(controls->List(ListBox::CitadelSelectMap).items, (Names{"Battle3Fens.qen", "battle3Ford.qen"}));
  EXPECT_EQ(S().CitadelMap, "Battle3Fens.qen");
}

// In the ranges expected here the low end is the seals to win divided by the citadels, rounded up,
// and the high end is one below the seals to win. With 2 citadels, 3 seals give 2..2 and 4 seals
// give 2..3.
TEST_F(SettingsFormTest, MoreSealsNarrowTheSealsPerCitadel) {
  struct Step {
    int seals, low, high, perCitadel;
  } steps[] = {{3, 2, 2, 2}, {4, 2, 3, 2}};
  for (const Step& s : steps) {
    controls->SpinUp(UpDown::SealsToWin);
    EXPECT_EQ(controls->ResultLabel(UpDown::SealsToWin), std::to_string(s.seals));
    EXPECT_EQ(controls->UpDownOf(UpDown::SealsPerCitadel).min, s.low);
    EXPECT_EQ(controls->UpDownOf(UpDown::SealsPerCitadel).max, s.high);
    // The first step lifts the value from 1 to 2, as 1 is now below the range; the second leaves
    // it at 2, still the low end.
    EXPECT_EQ(controls->ResultLabel(UpDown::SealsPerCitadel), std::to_string(s.perCitadel));
    EXPECT_EQ(S().SealsPerCitadel, s.perCitadel);
  }
  // The link runs one way: citadels set the seals to win, but raising the seals leaves the
  // citadels alone.
  EXPECT_EQ(S().NumberOfCitadels, 2);
}

TEST_F(SettingsFormTest, FourCitadelsAndFourSealsSpinFromOneToThree) {
  // Goes from 2 to 4 in one call, without passing 3; the seals to win must take the new number all
  // the same. The range is then 1..3, so two steps up from 1 reach the top.
  controls->SetNumberOfCitadels(4);
  EXPECT_EQ(S().SealsToWin, 4);
  EXPECT_EQ(controls->ResultLabel(UpDown::SealsPerCitadel), "1");
  controls->SpinUp(UpDown::SealsPerCitadel);
  controls->SpinUp(UpDown::SealsPerCitadel);
  EXPECT_EQ(S().SealsPerCitadel, 3);
  controls->SpinUp(UpDown::SealsPerCitadel);  // at the top: stays
  EXPECT_EQ(S().SealsPerCitadel, 3);
  EXPECT_EQ(controls->ResultLabel(UpDown::SealsPerCitadel), "3");
  controls->SpinUp(UpDown::NumberOfCitadels);  // at the top: nothing runs
  EXPECT_EQ(S().SealsPerCitadel, 3);
  EXPECT_EQ(controls->List(ListBox::CitadelSelectMap).items, (Names{"battle4Crown.qen"}));
}

TEST_F(SettingsFormTest, CitadelsChangingToTheSealsValueStillFitTheRange) {
  // 2 citadels, seals raised to 3 (range 2..2), then 3 citadels: seals to win
  // keeps 3, and the range must become that of (3, 3): 1..2.
  controls->SpinUp(UpDown::SealsToWin);
  // The test needs this 2: starting from 1, the check for 1 at the end would prove nothing.
  ASSERT_EQ(S().SealsPerCitadel, 2);
  // The seals to win already are 3, so setting them to 3 changes nothing. A range worked out only
  // when that value changes would stay at 2..2.
  controls->SpinUp(UpDown::NumberOfCitadels);
  EXPECT_EQ(S().SealsToWin, 3);
  EXPECT_EQ(controls->UpDownOf(UpDown::SealsPerCitadel).min, 1);
  EXPECT_EQ(controls->UpDownOf(UpDown::SealsPerCitadel).max, 2);
  // 2 would still fit the range 1..2, yet the value goes to its low end.
  EXPECT_EQ(S().SealsPerCitadel, 1);
  EXPECT_EQ(controls->ResultLabel(UpDown::SealsPerCitadel), "1");
}

TEST_F(SettingsFormTest, FewerCitadelsLowerTheSealsToo) {
  controls->SetNumberOfCitadels(4);
  controls->SpinDown(UpDown::NumberOfCitadels);
  EXPECT_EQ(S().NumberOfCitadels, 3);
  EXPECT_EQ(S().SealsToWin, 3);
  EXPECT_EQ(controls->ResultLabel(UpDown::SealsToWin), "3");
  // Seals to win may go below the number of citadels: 2 seals with 3 citadels is accepted, and
  // leaves 1 as the highest number per citadel.
  controls->SpinDown(UpDown::SealsToWin);
  EXPECT_EQ(S().SealsToWin, 2);
  EXPECT_EQ(controls->UpDownOf(UpDown::SealsPerCitadel).max, 1);
  controls->SpinDown(UpDown::SealsToWin);  // at the bottom
  EXPECT_EQ(S().SealsToWin, 2);
}

}  // namespace
}  // namespace tarnhold
