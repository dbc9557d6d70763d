#include <gtest/gtest.h>

#include "FixedText.h"
#include "GamePaths.h"
#include "VornaFixture.h"
#include "keys/BindingValue.h"

namespace vorna {
namespace {

using test::InputSection;

class KeyReader : public test::VornaTest {
 protected:
  const KeyBinding& Key(const std::string& k) { return ks().Keys[static_cast<std::size_t>(RowOf(k) - 1)]; }
  const KeyRow& Row(const std::string& k) { return ks().lstKeyBindings[static_cast<std::size_t>(RowOf(k) - 1)]; }
  static std::string Cmd(const KeyBinding& b, int slot) { return qen::TrimBlanks(b.Slots[static_cast<std::size_t>(slot)].Command); }
  static std::string Par(const KeyBinding& b, int slot) { return qen::TrimBlanks(b.Slots[static_cast<std::size_t>(slot)].Param); }
};

TEST_F(KeyReader, AChangedFileIsReadAgain) {
  WriteUserIni(InputSection({{"Tab", "Jump"}}));
  Start();
  form->LoadKeys("User.ini");
  ASSERT_EQ(Row("Tab").Cells[1], "Jump");
  WriteUserIni(InputSection({{"Tab", "Fire"}}));  // a new file of the same size
  form->LoadKeys("User.ini");
  EXPECT_EQ(Row("Tab").Cells[1], "Fire");
  tmp.Write("game/System/User.ini", InputSection({{"Tab", "Walk it"}}));  // changed in place
  form->LoadHands("User.ini");
  form->LoadKeys("User.ini");
  EXPECT_EQ(Row("Tab").Cells[1], "Walk it");
  std::remove(UserIni().c_str());
  form->LoadKeys("User.ini");
  EXPECT_EQ(Row("Tab").Cells[0], "None");
}

TEST_F(KeyReader, ValuesArriveCutAt254Characters) {
  const std::string value = "Say " + std::string(300, 'm');
  WriteUserIni(InputSection({{"Enter", value}}));
  Start();
  EXPECT_EQ(Row("Enter").Cells[2], std::string(250, 'm'));
  EXPECT_EQ(Key("Enter").Slots[1].Command, std::string(128, 'm'));
}

TEST_F(KeyReader, ReadingNeverWritesEvenForUnknownArtifacts) {
  const std::string bytes = InputSection({{"G", "Select"}, {"H", "Select VelithInvNothing"},
                                          {"M", "UseSpecifiedVelith ClassX | OnRelease CeaseUsingVelith"}}) +
                            test::HandSection({{0, "ClassX"}, {1, "ClassA"}});
  WriteUserIni(bytes);
  Start();
  form->ResetKeys();  // reads DefUser.ini (missing: every key None)
  EXPECT_EQ(ReadFile(UserIni()), bytes);
  EXPECT_FALSE(qen::FileExists(SystemDir() + "DefUser.ini"));
}

// Values as they stand in a file, including quoted ones whose blanks the
// profile reader keeps: the model holds what an export gives back, so a
// read, an export and a second read agree.
TEST_F(KeyReader, ValuesWithStrayBlanksReadAsTheGameReadsThem) {
  struct Case {
    const char* line;  // the value as it stands after "Tab="
    BindType type;
    std::vector<std::pair<std::string, std::string>> slots;
    bool sameAfterExport = true;  // false: an empty sequence, which comes back as its closing action
  } cases[] = {
      {"\"      \"", BindType::None, {{"", ""}}},
      {"\"  Jump  \"", BindType::Action, {{"Jump", ""}}},
      {"\"\tJump\"", BindType::Action, {{"Jump", ""}}},
      {"\"  SelectHand 3\"", BindType::SelectHand, {{"SelectHand 3", ""}}},
      {"UseSpecifiedVelith  ClassA | UseSpecifiedVelith   ClassB  | OnRelease CeaseUsingVelith", BindType::UseSpecifiedVelith,
       {{"ClassA", "k_ArtA"}, {"ClassB", "k_ArtB"}, {"", ""}}},
      {"\" UseSpecifiedVelith ClassA | OnRelease CeaseUsingVelith\"", BindType::UseSpecifiedVelith,
       {{"ClassA", "k_ArtA"}, {"", ""}}},
      // An over-long action whose first 128 characters end in tabs: the cut
      // text, as an export gives it back, is a sequence without artifacts.
      {"UseSpecifiedVelith\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
       "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
       "\tX",
       BindType::UseSpecifiedVelith, {{"", ""}}, false},
  };
  Start();
  for (const auto& c : cases) {
    WriteUserIni(std::string("[Engine.Input]\r\nTab=") + c.line + "\r\n");
    form->LoadKeys("User.ini");
    const KeyBinding first = Key("Tab");
    EXPECT_EQ(first.BindType, c.type) << c.line;
    for (std::size_t i = 0; i < c.slots.size(); ++i) {
      EXPECT_EQ(Cmd(first, static_cast<int>(i)), c.slots[i].first) << c.line << " slot " << i;
      EXPECT_EQ(Par(first, static_cast<int>(i)), c.slots[i].second) << c.line << " slot " << i;
    }
    form->keys().ParseBinding(BindingValue(first), "Tab");
    if (c.sameAfterExport) EXPECT_EQ(Key("Tab"), first) << c.line << " -> " << BindingValue(first);
    else EXPECT_EQ(BindingValue(first), "OnRelease CeaseUsingVelith");
  }
}

// A NUL ends a value, as the platform's profile functions read it: what
// follows it is never part of a binding or a hand entry.
TEST_F(KeyReader, ANulEndsTheValue) {
  using namespace std::string_literals;
  WriteUserIni("[Engine.Input]\r\nTab=Jump\0Fire\r\nP=\0ShowMenu\r\n[QEN.QENPlayer]\r\nVelithHandOrder[0]=ClassA\0x\r\n"s);
  Start();
  EXPECT_EQ(Key("Tab").BindType, BindType::Action);
  EXPECT_EQ(Cmd(Key("Tab"), 0), "Jump");
  EXPECT_EQ(Key("P").BindType, BindType::None);
  EXPECT_EQ(qen::TrimBlanks(hs().Hands[0][0].Class_Name), "ClassA");
}

}  // namespace
}  // namespace vorna
