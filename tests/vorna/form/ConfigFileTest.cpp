/*
 * Checks how a configuration is saved to and opened from a .cfg file, and which questions Open and
 * Exit ask first. The fixture starts the form on a User.ini with known hands and keys, so each
 * test begins from the same model. A save writes the whole model in a fixed layout of lines; an
 * open reads it back, drops artifacts the catalogue no longer has, and replaces the model only if
 * the file is well formed. The prompter hands out queued answers and file names in order and
 * records what was shown, so tests queue before the call and inspect afterwards.
 */
#include <gtest/gtest.h>

#include "AtomicFile.h"
#include "FixedText.h"
#include "GamePaths.h"
#include "ProfileFile.h"
#include "QuotedRecords.h"
#include "VornaFixture.h"
#include "keys/BindingValue.h"
#include "config/ConfigFile.h"

namespace vorna {
namespace {

using test::HandSection;
using test::InputSection;

// Has one binding for each bind type from 1 to 5: LeftMouse 1, C 2, A 3, Enter 4, B 5; keys not
// named get type 0. Position 12 falls in the second hand, leaving a gap of blank slots before it.
const std::string kUser =
    InputSection({{"LeftMouse", "Fire"}, {"Enter", "TeamSay caf\xE9 now"},
                  {"A", "UseSpecifiedVelith ClassA | UseSpecifiedVelith ClassB | OnRelease CeaseUsingVelith"},
                  {"B", "Select VelithInvHeal"}, {"C", "SelectHand 2"}}) +
    HandSection({{0, "ClassA"}, {1, "ClassB"}, {12, "VelithInvFireball"}});

class ConfigFiles : public test::VornaTest {
 protected:
  // User.ini has to exist before Start, which reads it into the hands and keys.
  void SetUp() override {
    WriteUserIni(kUser);
    Start();
  }
  std::string Cfg(const std::string& name) const { return tmp.path() + name; }
  // Everything a failed Open must leave alone.
  struct Snapshot {
    HandTable hands;
    KeyBindingTable keys;
    std::vector<KeyRow> rows;
    // Buttons count hands and slots from 1 to 10, hence 11 entries each way; Hands counts from 0.
    std::array<std::array<SlotButton, 11>, 11> buttons;
    bool saved, exported;
    std::string cfg, ini;
    bool operator==(const Snapshot&) const = default;
  };
  // Returns copies, so later edits of the form leave the snapshot as it was. Values go to the
  // fields by position: the two flags, or the two names, could be swapped without a compile error.
  Snapshot Take() const {
    return {hs().Hands, ks().Keys, ks().lstKeyBindings, hs().cmdHand, st().ConfigSaved, st().ConfigExported,
            st().CurrentCfgFile, st().gCurrentINI};
  }
};

TEST_F(ConfigFiles, SavedFileHas1084LinesByteForByte) {
  prompter.files.push_back(Cfg("mine.cfg"));
  form->Save();  // no CurrentCfgFile yet: Save As
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].kind, "save");
  EXPECT_EQ(prompter.shown[0].spec.filter, "All Files (*.*)|*.*|Config Files (*.cfg)|*.cfg");
  EXPECT_EQ(prompter.shown[0].spec.filterIndex, 2);
  EXPECT_TRUE(prompter.shown[0].spec.overwritePrompt);
  EXPECT_EQ(st().CurrentCfgFile, Cfg("mine.cfg"));
  EXPECT_TRUE(st().ConfigSaved);

  const std::string bytes = ReadFile(Cfg("mine.cfg"));
  const auto q = [](const std::string& s, std::size_t w) { return "\"" + qen::PadField(s, w) + "\""; };
  std::string expected;
  const auto hand = [&](const std::string& c, const std::string& k) { expected += q(c, 30) + "," + q(k, 30) + "\r\n"; };
  hand("ClassA", "k_ArtA");
  hand("ClassB", "k_ArtB");
  // The hands take one line for each slot, filled or not: 2 filled, 10 blank, 1 filled and 87
  // blank make 100.
  for (int n = 2; n < 12; ++n) hand("", "");
  hand("VelithInvFireball", "k_Fireball");
  for (int n = 13; n < 100; ++n) hand("", "");
  // Each key takes six lines, one with its type and name and five for its slots, unused ones
  // included. The 1084 lines less 100 for the hands leave 984, which is 164 keys of six lines.
  for (const auto& entry : KeyTable()) {
    const std::string k(entry.ConfigKey);
    std::vector<std::pair<std::string, std::string>> slots(5);
    int type = 0;
    if (k == "LeftMouse") { type = 1; slots[0] = {"Fire", ""}; }
    if (k == "Enter") { type = 4; slots[0] = {"TeamSay", ""}; slots[1] = {"caf\xE9 now", ""}; }
    if (k == "A") { type = 3; slots[0] = {"ClassA", "k_ArtA"}; slots[1] = {"ClassB", "k_ArtB"}; }
    if (k == "B") { type = 5; slots[0] = {"Select", ""}; slots[1] = {"VelithInvHeal", "k_Heal"}; }
    if (k == "C") { type = 2; slots[0] = {"SelectHand 2", ""}; }
    expected += std::to_string(type) + "," + q(k, 30) + "\r\n";
    for (const auto& [c, p] : slots) expected += q(c, 128) + "," + q(p, 30) + "\r\n";
  }
  EXPECT_EQ(bytes, expected);  // Windows-1252 on disk (the é is one byte)
  const auto lines = qen::SplitLines(bytes);
  ASSERT_EQ(lines.size(), 1084u);
  EXPECT_EQ(lines[100].substr(0, 2), "1,");  // LeftMouse's BindType
  EXPECT_EQ(lines[101].substr(0, 6), "\"Fire ");
}

TEST_F(ConfigFiles, SaveThenOpenGivesTheSameModelExceptDroppedArtifacts) {
  ASSERT_TRUE(form->SaveCfgFile(Cfg("a.cfg")));
  // Copies, not references: the click below changes the form's own tables, and Open must bring
  // these values back.
  const HandTable hands = hs().Hands;
  const KeyBindingTable keys = ks().Keys;
  form->hands().ClickHandSlot(1, 1);
  ASSERT_TRUE(form->OpenCfgFile(Cfg("a.cfg")));
  EXPECT_EQ(hs().Hands, hands);
  EXPECT_EQ(ks().Keys, keys);
  EXPECT_TRUE(st().ConfigSaved);
  EXPECT_TRUE(st().ConfigExported);
  EXPECT_EQ(hs().cmdHand[1][1].Tag, "ClassA");

  // ClassB leaves the catalogue: it drops out of hand 1 and key A on the way in.
  auto catalogue = test::SmallCatalogue();
  catalogue.erase(catalogue.begin() + 1);
  WriteCatalogue(catalogue);
  // The form is not started again, so Open itself has to take up the changed catalogue.
  ASSERT_TRUE(form->OpenCfgFile(Cfg("a.cfg")));
  EXPECT_EQ(qen::TrimBlanks(hs().Hands[0][1].Class_Name), "");
  EXPECT_EQ(hs().NextFreeSlot[1], 2);
  EXPECT_EQ(ks().lstKeyBindings[static_cast<std::size_t>(RowOf("A") - 1)].Cells[2], "");
  EXPECT_FALSE(qen::FileExists(SystemDir() + "temp.ini"));
  EXPECT_EQ(st().gCurrentINI, "User.ini");
  EXPECT_EQ(ReadFile(UserIni()), kUser);
}

// A file from elsewhere whose sequence has a slot with a key but a blank
// class name: the artifacts after that slot are kept.
TEST_F(ConfigFiles, SequenceSlotWithoutClassNameKeepsTheArtifactsAfterIt) {
  // Works on a copy that is formatted directly, so the form's model keeps the old binding and the
  // odd one can arrive only through the file.
  KeyBindingTable keys = ks().Keys;
  KeyBinding& a = keys[static_cast<std::size_t>(RowOf("A") - 1)];
  a.Slots[0] = KeyCommand{Field("", 128), Field("k_ArtA", 30)};
  a.Slots[1] = KeyCommand{Field("ClassB", 128), Field("k_ArtB", 30)};
  a.Slots[2] = KeyCommand{Field("VelithInvHeal", 128), Field("k_Heal", 30)};
  EXPECT_EQ(BindingValue(a), "UseSpecifiedVelith  | UseSpecifiedVelith ClassB | UseSpecifiedVelith VelithInvHeal | "
                             "OnRelease CeaseUsingVelith");
  WriteFile(Cfg("odd.cfg"), FormatConfigFile(hs().Hands, keys));
  ASSERT_TRUE(form->OpenCfgFile(Cfg("odd.cfg")));
  const KeyBinding& read = ks().Keys[static_cast<std::size_t>(RowOf("A") - 1)];
  EXPECT_EQ(read.BindType, BindType::UseSpecifiedVelith);
  // The blank slot closes up: ClassB moves from slot 1 to 0, VelithInvHeal from 2 to 1, and slot 2
  // ends blank.
  EXPECT_EQ(qen::TrimBlanks(read.Slots[0].Command), "ClassB");
  EXPECT_EQ(qen::TrimBlanks(read.Slots[1].Command), "VelithInvHeal");
  EXPECT_TRUE(qen::IsBlankField(read.Slots[2].Param));
  EXPECT_EQ(ks().lstKeyBindings[static_cast<std::size_t>(RowOf("A") - 1)].Cells[1], "Art B");
}

TEST_F(ConfigFiles, OpenKeepsAUsersOwnTempIniAndNeedsNoWritableGameFolder) {
  WriteFile(SystemDir() + "temp.ini", "mine\r\n");
  ASSERT_TRUE(form->SaveCfgFile(Cfg("a.cfg")));
  qen::SetAtomicWriteFailAfterBytes(0);  // nothing can be written anywhere
  // The result is kept rather than asserted at once, because a failing ASSERT would leave the test
  // with the write failure still switched on.
  const bool opened = form->OpenCfgFile(Cfg("a.cfg"));
  qen::SetAtomicWriteFailAfterBytes(-1);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(ReadFile(SystemDir() + "temp.ini"), "mine\r\n");
}

TEST_F(ConfigFiles, MalformedFilesChangeNothing) {
  ASSERT_TRUE(form->SaveCfgFile(Cfg("good.cfg")));
  const std::string good = ReadFile(Cfg("good.cfg"));
  auto lines = qen::SplitLines(good);
  const auto join = [](std::vector<std::string> ls) {
    std::string out;
    for (const auto& l : ls) out += l + "\r\n";
    return out;
  };
  auto with = [&](std::size_t index, const std::string& line) {
    auto copy = lines;
    copy[index] = line;
    return join(copy);
  };
  // Index 100 is the first key's type line and 106 the second's, six lines on. The value 9 is a
  // number but not a bind type, a different failure from a word in its place. Index 1083 is the
  // last line: a model filled while reading would already be changed by the time that error is
  // met.
  struct Case {
    const char* what;
    std::string bytes;
    const char* problem;
  } cases[] = {
      {"ends early", join(std::vector<std::string>(lines.begin(), lines.begin() + 1000)), "ends after 1000 of 1084 lines"},
      {"empty", "", "ends after 0 of 1084 lines"},
      {"open quote", with(5, "\"ClassA,\"k_A\""), "line 6"},
      {"three fields", with(7, "\"a\",\"b\",\"c\""), "line 8"},
      {"bind type word", with(100, "Action,\"LeftMouse\""), "line 101"},
      {"bind type 9", with(106, "9,\"MiddleMouse\""), "line 107"},
      {"slot line short", with(1083, "\"x\""), "line 1084"},
  };
  form->hands().ClickHandSlot(1, 1);  // unsaved, unexported changes
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(Cfg("bad.cfg"), c.bytes);
    prompter.shown.clear();
    // Taken after the edit above, so both flags are clear and a failed Open that set either one
    // would show up.
    const Snapshot before = Take();
    EXPECT_FALSE(form->OpenCfgFile(Cfg("bad.cfg")));
    EXPECT_TRUE(Take() == before);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find(Cfg("bad.cfg")), std::string::npos);
    EXPECT_NE(prompter.shown[0].text.find(c.problem), std::string::npos) << prompter.shown[0].text;
  }
  prompter.shown.clear();
  EXPECT_FALSE(form->OpenCfgFile(Cfg("missing.cfg")));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find(Cfg("missing.cfg")), std::string::npos);

  // Fields of other widths are cut or filled; extra lines are ignored.
  const std::string shortFields = with(0, "\"ClassB\",\"k_ArtB\"") + "trailing\r\n";
  WriteFile(Cfg("short.cfg"), shortFields);
  EXPECT_TRUE(form->OpenCfgFile(Cfg("short.cfg")));
  EXPECT_EQ(hs().Hands[0][0].Class_Name, qen::PadField("ClassB", 30));
}

TEST_F(ConfigFiles, SaveFailureNamesTheFileAndKeepsTheFlagClear) {
  form->hands().ClickHandSlot(1, 1);
  // A hand line has 67 bytes: two quoted fields of 32, a comma and the two-byte line end. The
  // write therefore breaks off inside the second line, and no partial file may remain under the
  // name.
  qen::SetAtomicWriteFailAfterBytes(100);
  EXPECT_FALSE(form->SaveCfgFile(Cfg("x.cfg")));
  qen::SetAtomicWriteFailAfterBytes(-1);
  EXPECT_FALSE(st().ConfigSaved);
  EXPECT_FALSE(qen::FileExists(Cfg("x.cfg")));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find(Cfg("x.cfg")), std::string::npos);
}

TEST_F(ConfigFiles, SaveAsKeepsTheNameAsTyped) {
  prompter.files.push_back(Cfg("noext"));
  form->SaveAs();
  EXPECT_TRUE(qen::FileExists(Cfg("noext")));
  EXPECT_FALSE(qen::FileExists(Cfg("noext.cfg")));
  prompter.files.push_back(std::nullopt);  // Cancel changes nothing
  form->SaveAs();
  EXPECT_EQ(st().CurrentCfgFile, Cfg("noext"));
}

TEST_F(ConfigFiles, OpenAsksBeforeReplacing) {
  ASSERT_TRUE(form->SaveCfgFile(Cfg("a.cfg")));
  form->hands().ClickHandSlot(1, 1);
  // Yes to saving (Save As, even with a current file), Yes to exporting.
  prompter.answers = {qen::MsgAnswer::Yes, qen::MsgAnswer::Yes};
  prompter.files = {Cfg("b.cfg"), Cfg("a.cfg")};
  form->Open();
  // Two questions and two dialogs: the export made here shows no message of its own, unlike a
  // direct call of Export.
  ASSERT_EQ(prompter.shown.size(), 4u);
  EXPECT_EQ(prompter.shown[0].text, "Would you like to save this configuration before loading a new one?");
  EXPECT_EQ(prompter.shown[0].title, "VORNA");
  EXPECT_EQ(prompter.shown[0].buttons, qen::MsgButtons::YesNo);
  EXPECT_EQ(prompter.shown[1].kind, "save");
  EXPECT_EQ(prompter.shown[2].text, "Would you like to export this configuration before loading a new one?");
  EXPECT_EQ(prompter.shown[3].kind, "open");
  EXPECT_FALSE(prompter.shown[3].spec.overwritePrompt);
  EXPECT_TRUE(qen::FileExists(Cfg("b.cfg")));
  // The click removed ClassA and ClassB moved up, so User.ini got the edited hand. Reading a.cfg
  // afterwards brings ClassA back.
  EXPECT_EQ(qen::ReadProfileString(UserIni(), "QEN.QENPlayer", "VelithHandOrder[0]", "?", 50), "ClassB");
  EXPECT_EQ(st().CurrentCfgFile, Cfg("a.cfg"));
  EXPECT_EQ(qen::TrimBlanks(hs().Hands[0][0].Class_Name), "ClassA");

  // Cancelling the open dialog: the answers have taken effect, nothing else.
  form->hands().ClickHandSlot(1, 1);
  prompter.shown.clear();
  prompter.answers = {qen::MsgAnswer::No, qen::MsgAnswer::No};
  prompter.files = {std::nullopt};
  form->Open();
  // A No to saving skips the Save As dialog, leaving two questions and the open dialog.
  EXPECT_EQ(prompter.shown.size(), 3u);
  EXPECT_EQ(qen::TrimBlanks(hs().Hands[0][0].Class_Name), "ClassB");
}

TEST_F(ConfigFiles, ExitAsksOnlyAfterChanges) {
  form->Exit();
  EXPECT_TRUE(prompter.shown.empty());  // right after start-up

  // A save followed by an open leaves both flags set, so Exit asks neither question.
  ASSERT_TRUE(form->SaveCfgFile(Cfg("a.cfg")));
  ASSERT_TRUE(form->OpenCfgFile(Cfg("a.cfg")));
  form->Exit();
  EXPECT_TRUE(prompter.shown.empty());  // right after Open

  form->hands().ClickHandSlot(1, 1);
  prompter.answers = {qen::MsgAnswer::Yes, qen::MsgAnswer::Yes};
  prompter.files = {std::nullopt};  // cancelling Save As goes on to the export question
  form->Exit();
  // The save question, the cancelled Save As dialog and the export question.
  ASSERT_EQ(prompter.shown.size(), 3u);
  EXPECT_EQ(prompter.shown[0].text, "Would you like to save this configuration before exiting?");
  EXPECT_EQ(prompter.shown[0].title, "Save?");
  EXPECT_EQ(prompter.shown[2].text, "Would you like to export this configuration before exiting?");
  EXPECT_EQ(prompter.shown[2].title, "Export?");
  // The export goes to the file current before the Open, not to temp.ini.
  EXPECT_EQ(qen::ReadProfileString(UserIni(), "QEN.QENPlayer", "VelithHandOrder[0]", "?", 50), "ClassB");
  EXPECT_FALSE(qen::FileExists(SystemDir() + "temp.ini"));
}

}  // namespace
}  // namespace vorna
