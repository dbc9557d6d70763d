/*
 * Feeds binding texts to the key reader and checks the record and the list row each one produces.
 * Start and Reread go through the whole key table, while ParseBinding takes a single text for a
 * single key. A sequence is split by NextCommandArg, which takes one piece at a time off
 * PendingCommands, and each known artifact goes to the slot that NextKeySlot points at. Artifacts
 * are looked up in the catalogue, so its contents decide what survives a read. BindingValue is the
 * way back, from a record to its text.
 */
#include <gtest/gtest.h>

#include "KeysFixture.h"
#include "keys/BindingValue.h"

namespace vorna {
namespace {

// The binding grammar as the key reader takes it: values as the game's
// configuration gives them (the form's tests read them from the file).
class KeyReader : public test::KeysTest {
 protected:
  // Commands and parameters are fixed-width fields, so the padding is trimmed before comparing.
  // Slots count from 0 here, while the Bind columns of a row count from 1.
  static std::string Cmd(const KeyBinding& b, int slot) { return qen::TrimBlanks(b.Slots[static_cast<std::size_t>(slot)].Command); }
  static std::string Par(const KeyBinding& b, int slot) { return qen::TrimBlanks(b.Slots[static_cast<std::size_t>(slot)].Param); }
};


// The forms are matched with their exact case: "SelectHand 3" is a SelectHand, but "selecthand 3"
// and "say hello" are plain actions. A Select without a class in the catalogue leaves the key
// unbound. In a sequence an unknown class is skipped and the next one closes up, so ClassA,
// ClassX, ClassB fill slots 0 and 1. Only five artifacts fit, so the sixth and seventh of key O
// are dropped.
TEST_F(KeyReader, ClassifiesEveryFormOfTheGrammar) {
  struct Case {
    const char* key;
    std::string value;
    BindType type;
    std::vector<std::string> cells;  // Bind Type, Bind 1..5
    // Command and Param of each slot. Only the slots listed are compared, so a case that has to
    // prove a slot blank lists an empty pair for it.
    std::vector<std::pair<std::string, std::string>> slots;
  } cases[] = {
      {"A", "SelectHand 3", BindType::SelectHand, {"SelectHand", "SelectHand 3", "", "", "", ""}, {{"SelectHand 3", ""}}},
      {"B", "selecthand 3", BindType::Action, {"Action", "selecthand 3", "", "", "", ""}, {{"selecthand 3", ""}}},
      {"C", "TeamSay Follow me", BindType::Talk, {"Talk", "TeamSay", "Follow me", "", "", ""}, {{"TeamSay", ""}, {"Follow me", ""}}},
      {"D", "Say", BindType::Talk, {"Talk", "Say", "", "", "", ""}, {{"Say", ""}, {"", ""}}},
      {"E", "say hello", BindType::Action, {"Action", "say hello", "", "", "", ""}, {{"say hello", ""}}},
      {"F", "Select VelithInvHeal", BindType::Select, {"Select", "Heal", "", "", "", ""}, {{"Select", ""}, {"VelithInvHeal", "k_Heal"}}},
      {"G", "Select", BindType::None, {"None", "", "", "", "", ""}, {{"", ""}}},
      {"H", "Select VelithInvNothing", BindType::None, {"None", "", "", "", "", ""}, {{"", ""}}},
      {"I", "", BindType::None, {"None", "", "", "", "", ""}, {{"", ""}}},
      {"J", "Jump", BindType::Action, {"Action", "Jump", "", "", "", ""}, {{"Jump", ""}}},
      {"K", "OnRelease CeaseUsingVelith", BindType::Action, {"Action", "OnRelease CeaseUsingVelith", "", "", "", ""},
       {{"OnRelease CeaseUsingVelith", ""}}},
      {"L", "FOV 10 | OnRelease FOV 90", BindType::Action, {"Action", "FOV 10 | OnRelease FOV 90", "", "", "", ""},
       {{"FOV 10 | OnRelease FOV 90", ""}}},
      {"M", "UseSpecifiedVelith ClassA | UseSpecifiedVelith ClassX | UseSpecifiedVelith ClassB | OnRelease CeaseUsingVelith",
       BindType::UseSpecifiedVelith, {"UseSpecifiedVelith", "Art A", "Art B", "", "", ""},
       {{"ClassA", "k_ArtA"}, {"ClassB", "k_ArtB"}, {"", ""}, {"", ""}, {"", ""}}},
      {"N", "UseSpecifiedVelith ClassA", BindType::UseSpecifiedVelith, {"UseSpecifiedVelith", "", "", "", "", ""},
       {{"", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""}}},
      {"O",
       "UseSpecifiedVelith ClassA | UseSpecifiedVelith ClassB | UseSpecifiedVelith ClassC | UseSpecifiedVelith ClassD | "
       "UseSpecifiedVelith ClassE | UseSpecifiedVelith ClassF | UseSpecifiedVelith VelithInvHeal | OnRelease CeaseUsingVelith",
       BindType::UseSpecifiedVelith, {"UseSpecifiedVelith", "Art A", "Art B", "Art C", "Art D", "Art E"},
       {{"ClassA", "k_ArtA"}, {"ClassB", "k_ArtB"}, {"ClassC", "k_ArtC"}, {"ClassD", "k_ArtD"}, {"ClassE", "k_ArtE"}}},
      // Text after the last separator is never read as an artifact.
      {"P", "UseSpecifiedVelith ClassA | UseSpecifiedVelith ClassB", BindType::UseSpecifiedVelith,
       {"UseSpecifiedVelith", "Art A", "", "", "", ""}, {{"ClassA", "k_ArtA"}, {"", ""}}},
      {"Q", std::string(200, 'z'), BindType::Action, {"Action", std::string(200, 'z'), "", "", "", ""}, {{std::string(128, 'z'), ""}}},
  };
  std::vector<std::pair<std::string, std::string>> values;
  for (const auto& c : cases) values.emplace_back(c.key, c.value);
  // All cases go through one read, so anything a key left behind for another would show in that
  // key's row.
  Start(values);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const KeyBinding& b = Key(c.key);
    EXPECT_EQ(b.BindType, c.type);
    EXPECT_EQ(qen::TrimBlanks(b.ConfigKey), c.key);
    const KeyRow& row = Row(c.key);
    // The row and the record can differ: for the 200 characters of key Q the cell shows all of
    // them and the record keeps 128. For artifacts the cell shows the name and the slot holds the
    // class and key.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(row.Cells[i], c.cells[i]) << "cell " << i;
    for (std::size_t i = 0; i < c.slots.size(); ++i) {
      EXPECT_EQ(Cmd(b, static_cast<int>(i)), c.slots[i].first) << "slot " << i;
      EXPECT_EQ(Par(b, static_cast<int>(i)), c.slots[i].second) << "slot " << i;
    }
  }
  // A missing key is unbound, like an empty one.
  EXPECT_EQ(Key("Z").BindType, BindType::None);
  EXPECT_EQ(Row("Z").Cells[0], "None");
}

TEST_F(KeyReader, SeesTheCurrentCatalogueWithoutAScanPerLookup) {
  const std::string value = "UseSpecifiedVelith ClassA | UseSpecifiedVelith ClassB | OnRelease CeaseUsingVelith";
  const Values values = {{"A", value}, {"B", value}, {"C", value}, {"D", "Select ClassC"}};
  Start(values);
  // Taken after the first read, so the cost of opening the catalogue is not counted.
  const long long reloads = catalogue->File().ReloadCount();
  const long long checks = catalogue->File().CheckCount();
  Reread(values);
  EXPECT_EQ(catalogue->File().ReloadCount(), reloads);  // the file did not change: no new scan
  // The values name seven artifacts in all, yet the whole read may check the file at most once
  // more, not once per artifact.
  EXPECT_LE(catalogue->File().CheckCount(), checks + 1);
  // A catalogue changed on disk is seen by the next read at once.
  auto records = test::SmallCatalogue();
  // Takes ClassB out of the catalogue, as the checks below show: A loses its second artifact,
  // while D still finds ClassC.
  records.erase(records.begin() + 1);
  WriteCatalogue(records);
  Reread(values);
  EXPECT_EQ(Row("A").Cells[2], "");
  EXPECT_EQ(Row("D").Cells[1], "Art C");
  // Exactly one new scan for the changed file, however many keys are read.
  EXPECT_EQ(catalogue->File().ReloadCount(), reloads + 1);
}

TEST_F(KeyReader, PrintScrnIsFoundUnderItsRowKey) {
  Start({{"PrintScrn", "SShot"}, {"LeftMouse", "Fire"}, {"JoyPovDown", "Jump"}});
  // The row key is not formed from the configuration key's spelling, so a lookup has to use
  // k_PringScrn as it stands.
  EXPECT_EQ(Row("PrintScrn").RowKey, "k_PringScrn");
  EXPECT_EQ(Row("PrintScrn").Cells[1], "SShot");
  EXPECT_EQ(ks().Keys[0].BindType, BindType::Action);  // row 1 is record 0
  // JoyPovDown is record 163 and so row 164: records count from 0, rows from 1.
  EXPECT_EQ(qen::TrimBlanks(ks().Keys[163].Slots[0].Command), "Jump");
}

TEST_F(KeyReader, ASecondReadLeavesNothingOfAnEarlierSequence) {
  Start({{"M", "UseSpecifiedVelith ClassA | UseSpecifiedVelith ClassB | UseSpecifiedVelith ClassC | "
               "UseSpecifiedVelith ClassD | OnRelease CeaseUsingVelith"}});
  // Makes sure slot 3 was really filled; otherwise finding it blank after the second read would
  // prove nothing.
  ASSERT_EQ(Cmd(Key("M"), 3), "ClassD");
  Reread({{"M", "UseSpecifiedVelith ClassE | UseSpecifiedVelith ClassF | OnRelease CeaseUsingVelith"}});
  const KeyBinding& b = Key("M");
  EXPECT_EQ(Cmd(b, 0), "ClassE");
  EXPECT_EQ(Cmd(b, 1), "ClassF");
  // Slots 2 and 3 held ClassC and ClassD, and the shorter sequence doesn't reach them, so the
  // reader has to blank them itself.
  for (int s = 2; s < 5; ++s) {
    EXPECT_TRUE(qen::IsBlankField(b.Slots[static_cast<std::size_t>(s)].Command)) << s;
    EXPECT_TRUE(qen::IsBlankField(b.Slots[static_cast<std::size_t>(s)].Param)) << s;
  }
  EXPECT_EQ(Row("M").Cells[3], "");
}

TEST_F(KeyReader, ActionSideEffectSetsTheDropDown) {
  // "Talk" is the name of a bind type but not one of the forms a value can start with, so B is
  // read as an action of that name.
  Start({{"A", "Jump"}, {"B", "Talk"}});
  // The last Action read decides what the drop-down holds; the reader leaves
  // the panel hidden.
  EXPECT_EQ(ks().Panel.cboActionBind.Text, "Talk");
  EXPECT_GE(ks().Panel.cboActionBind.ListIndex, 0);
  EXPECT_FALSE(ks().Panel.Visible.cboBindType);
}

TEST_F(KeyReader, NextCommandArgSplitsPiecesAndLeavesTheRest) {
  Start({});
  // The first piece gives ClassA. The second has two blanks, so the text after the first one is "
  // ClassB" and still has to be trimmed. The last piece has no separator after it and is left
  // over.
  keys->ParseBinding("UseSpecifiedVelith ClassA | Anything  ClassB | OnRelease CeaseUsingVelith", "Tab");
  // The command word of later pieces is not looked at; the class is the text
  // after the piece's first blank.
  EXPECT_EQ(ks().lstKeyBindings[3].Cells[1], "Art A");
  EXPECT_EQ(ks().lstKeyBindings[3].Cells[2], "Art B");
  // The class name comes without the blanks around it, as the game reads it.
  EXPECT_EQ(ks().Keys[3].Slots[1].Command, Field("ClassB", 128));
  // The reader leaves PendingCommands as the last key read it; without a
  // separator nothing more is split off.
  EXPECT_EQ(ks().PendingCommands, "OnRelease CeaseUsingVelith");
  // An empty result with PendingCommands unchanged is how the splitting ends; a further call gives
  // the same again.
  EXPECT_EQ(keys->NextCommandArg(), "");
  EXPECT_EQ(ks().PendingCommands, "OnRelease CeaseUsingVelith");
  // NextKeySlot counts from 1, so after two artifacts it points at the third place.
  EXPECT_EQ(ks().NextKeySlot, 3);
}

// Writing a binding and reading it back gives the same binding, except for
// the documented cases.
TEST_F(KeyReader, WriteThenReadGivesTheSameBinding) {
  Start({});
  // Builds a record with its fields padded to full width, because whole records are compared
  // below. Slots not given stay as KeyBinding creates them and must equal what the reader leaves
  // in unused slots.
  auto make = [](BindType t, std::vector<std::pair<std::string, std::string>> slots) {
    KeyBinding b;
    b.ConfigKey = Field("Tab", 30);
    b.BindType = t;
    for (std::size_t i = 0; i < slots.size(); ++i) b.Slots[i] = KeyCommand{Field(slots[i].first, 128), Field(slots[i].second, 30)};
    return b;
  };
  // The last sequence holds ClassA twice: unlike a hand, a key may repeat an artifact.
  const KeyBinding same[] = {
      make(BindType::None, {}),
      make(BindType::Action, {{"Jump", ""}}),
      make(BindType::Action, {{"FOV 10 | OnRelease FOV 90", ""}}),
      make(BindType::Action, {{std::string(128, 'q'), ""}}),
      make(BindType::SelectHand, {{"SelectHand 9", ""}}),
      make(BindType::Talk, {{"Say", ""}, {"", ""}}),
      make(BindType::Talk, {{"TeamSay", ""}, {"Go left now", ""}}),
      make(BindType::Select, {{"Select", ""}, {"VelithInvHeal", "k_Heal"}}),
      make(BindType::UseSpecifiedVelith, {{"ClassA", "k_ArtA"}}),
      make(BindType::UseSpecifiedVelith, {{"ClassA", "k_ArtA"}, {"VelithInvFireball", "k_Fireball"}, {"ClassA", "k_ArtA"},
                                          {"ClassB", "k_ArtB"}, {"Seal", "k_Seal"}}),
  };
  // Every binding is parsed onto Tab, record 3, right after the one before, so a remainder of a
  // longer binding would break the next comparison.
  for (const KeyBinding& b : same) {
    keys->ParseBinding(BindingValue(b), "Tab");
    EXPECT_EQ(ks().Keys[3], b) << BindingValue(b);
  }
  // Texts that don't lead back to the record they came from. An empty sequence, for instance, is
  // written as its release part alone, and without the leading command word that reads as an
  // action.
  struct Exception {
    KeyBinding written;
    BindType readAs;
  } exceptions[] = {
      {make(BindType::UseSpecifiedVelith, {}), BindType::Action},              // "OnRelease CeaseUsingVelith"
      {make(BindType::UseSpecifiedVelith, {{"ClassX", "k_X"}}), BindType::UseSpecifiedVelith},  // unknown artifact drops
      {make(BindType::Select, {{"Select", ""}, {"ClassX", "k_X"}}), BindType::None},   // unknown artifact unbinds
      {make(BindType::Action, {{"Say hello", ""}}), BindType::Talk},            // an action spelled like a form
  };
  for (const auto& e : exceptions) {
    keys->ParseBinding(BindingValue(e.written), "Tab");
    EXPECT_EQ(ks().Keys[3].BindType, e.readAs) << BindingValue(e.written);
    // The type alone is not enough to tell: the sequence with ClassX keeps its type, but its slot
    // comes back blank.
    EXPECT_NE(ks().Keys[3], e.written);
  }
}

}  // namespace
}  // namespace vorna
