#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "VornaFixture.h"
#include "GamePaths.h"
#include "model/DisplayOrder.h"
#include "model/KeyTable.h"

namespace vorna {
namespace {

using test::HandSection;
using test::InputSection;

const std::string kUser =
    InputSection({{"Tab", "UseSpecifiedVelith ClassA | UseSpecifiedVelith ClassB | OnRelease CeaseUsingVelith"},
                  {"A", "Jump"}, {"B", "SelectHand 4"}, {"C", "TeamSay hello"}, {"D", "Select VelithInvHeal"}}) +
    HandSection({{0, "ClassA"}, {1, "ClassB"}, {12, "ClassC"}});

// Each change a user makes is one step: undone, the next export writes the
// bytes the export before it wrote; redone, the bytes after it.
class Undo : public test::VornaTest {
 protected:
  void SetUp() override {
    WriteUserIni(kUser);
    WriteFile(SystemDir() + "DefUser.ini",
              InputSection({{"A", "Fire"}, {"Tab", "Jump"}, {"Enter", "Say gg"}, {"D", "Select VelithInvHeal"}}));
  }
  std::string Exported() {
    form->Export();
    return ReadFile(UserIni());
  }
  std::string Row(const char* key) const { return ks().lstKeyBindings[static_cast<std::size_t>(RowOf(key) - 1)].Cells[1]; }
};

TEST_F(Undo, EachKindOfChangeIsOneStepThatUndoAndRedoTakeBackAndAgainByteForByte) {
  const std::string cfg = tmp.path() + "other.cfg";
  struct Case {
    const char* change;
    std::function<void()> prepare;
    std::function<void()> run;
    std::string name;  // of the step
  } cases[] = {
      {"hand drop", [] {}, [this] { Drag("k_ArtD"); form->DropOnHandSlot(2, 1); }, "Drop Art D into Hand 2"},
      {"hand removal", [] {}, [this] { form->hands().ClickHandSlot(1, 1); }, "Remove Art A from Hand 1"},
      {"hand right click", [this] { form->SelectHandTab(3); },
       [this] { Drag("k_ArtD"); form->ArtifactMouseUp(MouseButton::Right); }, "Add Art D to Hand 4"},
      {"key slot drop", [this] { form->keys().ShowKeyBinding(RowOf("Tab")); },
       [this] { Drag("k_ArtC"); form->DropOnKeySlot(1); }, "Drop Art C onto Tab"},
      {"key slot removal", [this] { form->keys().ShowKeyBinding(RowOf("Tab")); },
       [this] { form->keys().ClickKeySlot(2); }, "Remove Art B from Tab"},
      {"key slot right click", [this] { form->SelectMainTab(1); form->keys().ShowKeyBinding(RowOf("Tab")); },
       [this] { Drag("k_ArtE"); form->ArtifactMouseUp(MouseButton::Right); }, "Add Art E to Tab"},
      {"bind type", [this] { form->keys().ShowKeyBinding(RowOf("D")); },
       [this] { form->keys().ChooseBindType(4); }, "Set D to Talk"},
      {"action typed", [this] { form->keys().ShowKeyBinding(RowOf("A")); },
       [this] { form->keys().ActionTextChanged("Fly"); }, "Set Action of A"},
      {"hand chosen", [this] { form->keys().ShowKeyBinding(RowOf("B")); },
       [this] { form->keys().ChooseHand(7); }, "Set Hand of B"},
      {"say", [this] { form->keys().ShowKeyBinding(RowOf("C")); },
       [this] { form->keys().TalkSay(); }, "Set Message of C"},
      {"message", [this] { form->keys().ShowKeyBinding(RowOf("C")); },
       [this] { form->keys().TalkMessageChanged("Follow me"); }, "Set Message of C"},
      {"artifact chosen", [this] { form->keys().ShowKeyBinding(RowOf("D")); },
       [this] { form->keys().ChooseSelectArtifact(FindComboIndex("Art C", ks().Panel.cboArtifactList.Entries)); },
       "Set Artifact of D"},
      {"reset hands", [] {}, [this] { form->ResetHands(); }, "Reset Hands"},
      {"reset keys", [] {}, [this] { form->ResetKeys(); }, "Reset Keys"},
      {"key to its default", [] {}, [this] { form->ResetKeyToDefault(RowOf("A")); }, "Reset A to Game Default"},
      {"key cleared", [] {}, [this] { form->ClearBinding(RowOf("Tab")); }, "Clear Binding of Tab"},
      {"configuration opened", [] {}, [this, &cfg] { ASSERT_TRUE(form->OpenCfgFile(cfg)); }, "Open other.cfg"},
  };
  // The configuration file to open: the start's with hand 1 emptied.
  WriteUserIni(kUser);
  Start();
  form->hands().ClickHandSlot(1, 1);
  form->hands().ClickHandSlot(1, 1);
  ASSERT_TRUE(form->SaveCfgFile(cfg));

  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    WriteUserIni(kUser);
    Start();
    c.prepare();
    const std::string before = Exported();
    c.run();
    form->Settle();  // an Open records its step itself
    ASSERT_EQ(form->history().Count(), 1u);
    EXPECT_EQ(form->history().UndoName(), c.name);
    const std::string after = Exported();
    ASSERT_NE(after, before);

    ASSERT_TRUE(form->Undo());
    EXPECT_FALSE(st().ConfigExported);  // the file holds the change
    EXPECT_EQ(form->history().RedoName(), c.name);
    EXPECT_EQ(Exported(), before);
    ASSERT_TRUE(form->Redo());
    EXPECT_EQ(Exported(), after);
    EXPECT_FALSE(form->Redo());
  }
}

TEST_F(Undo, TheShownKeyShowsWhatAnUndoPutBack) {
  Start();
  form->keys().ShowKeyBinding(RowOf("C"));
  form->keys().TalkMessageChanged("Follow me");
  form->Settle();
  form->keys().TalkSay();
  form->Settle();
  ASSERT_TRUE(form->Undo());
  EXPECT_TRUE(ks().Panel.optTalkTeamSay);
  EXPECT_EQ(ks().Panel.txtTalkMessage, "Follow me");
  ASSERT_TRUE(form->Undo());
  EXPECT_EQ(ks().Panel.txtTalkMessage, "hello");
  EXPECT_EQ(Row("C"), "TeamSay");

  form->keys().ShowKeyBinding(RowOf("Tab"));
  form->keys().ClickKeySlot(1);
  form->Settle();
  ASSERT_TRUE(form->Undo());
  EXPECT_EQ(ks().cmdKeyBinding[1].Tag, "ClassA");
  EXPECT_EQ(ks().cmdKeyBinding[2].Tag, "ClassB");
  EXPECT_TRUE(ks().cmdKeyBinding[3].Visible);  // the empty drop target
  EXPECT_EQ(ks().NextKeySlot, 3);
  // A drop after the undo goes where the restored key's next slot is.
  Drag("k_ArtD");
  form->DropOnKeySlot(5);
  EXPECT_EQ(ks().cmdKeyBinding[3].Tag, "ClassD");

  form->hands().ClickHandSlot(1, 1);
  form->Settle();
  ASSERT_TRUE(form->Undo());
  EXPECT_EQ(hs().cmdHand[1][1].Tag, "ClassA");
  EXPECT_EQ(hs().NextFreeSlot[1], 3);
  EXPECT_TRUE(hs().cmdHand[1][3].Visible);
  EXPECT_FALSE(hs().cmdHand[1][4].Visible);
}

TEST_F(Undo, TypingInOneBoxIsOneStepUntilSavedOrAnotherBox) {
  Start();
  form->keys().ShowKeyBinding(RowOf("A"));
  for (const char* text : {"F", "Fl", "Fly"}) {
    form->keys().ActionTextChanged(text);
    form->Settle();
  }
  EXPECT_EQ(form->history().Count(), 1u);
  form->keys().ShowKeyBinding(RowOf("C"));
  form->keys().TalkMessageChanged("hi");
  form->Settle();
  form->keys().TalkMessageChanged("hi you");
  form->Settle();
  EXPECT_EQ(form->history().Count(), 2u);
  ASSERT_TRUE(form->SaveCfgFile(tmp.path() + "a.cfg"));
  form->keys().TalkMessageChanged("hi you all");  // after a save: a step of its own
  form->Settle();
  EXPECT_EQ(form->history().Count(), 3u);

  ASSERT_TRUE(form->Undo());
  EXPECT_EQ(Row("C"), "TeamSay");
  EXPECT_EQ(ks().lstKeyBindings[static_cast<std::size_t>(RowOf("C") - 1)].Cells[2], "hi you");
  EXPECT_TRUE(st().ConfigSaved);  // the saved file holds this
  ASSERT_TRUE(form->Undo());
  EXPECT_EQ(ks().lstKeyBindings[static_cast<std::size_t>(RowOf("C") - 1)].Cells[2], "hello");
  EXPECT_FALSE(st().ConfigSaved);
  ASSERT_TRUE(form->Undo());
  EXPECT_EQ(Row("A"), "Jump");
  EXPECT_TRUE(st().ConfigExported);  // back where the game's file is
  EXPECT_FALSE(st().ConfigSaved);    // the start reads no ConfigFile, but the save above holds another state
  EXPECT_FALSE(form->Undo());
}

TEST_F(Undo, FlagsFollowTheStepTheFilesHold) {
  Start();
  ASSERT_TRUE(st().ConfigSaved && st().ConfigExported);
  form->hands().ClickHandSlot(1, 1);
  form->Settle();
  EXPECT_FALSE(st().ConfigSaved || st().ConfigExported);
  form->Undo();
  EXPECT_TRUE(st().ConfigSaved && st().ConfigExported);
  form->Redo();
  EXPECT_FALSE(st().ConfigSaved || st().ConfigExported);

  // Exported after the change: the export's step is the exported one.
  form->Export();
  form->Undo();
  EXPECT_FALSE(st().ConfigExported);
  EXPECT_TRUE(st().ConfigSaved);  // nothing was saved since the start
  form->Redo();
  EXPECT_TRUE(st().ConfigExported);
  EXPECT_FALSE(st().ConfigSaved);

  // Reset Hands leaves the flags as they were; undone, the state the files
  // hold is reached again, and redone it is not theirs.
  form->ResetHands();
  form->Settle();
  EXPECT_TRUE(st().ConfigExported);
  form->Undo();
  EXPECT_TRUE(st().ConfigExported);
  form->Redo();
  EXPECT_FALSE(st().ConfigExported);

  // A change after an undo ends what could be redone, and a flag that
  // belonged to a step thrown away with it.
  form->Undo();
  form->Undo();  // before the export
  Drag("k_ArtD");
  form->DropOnHandSlot(5, 1);
  form->Settle();
  EXPECT_FALSE(form->history().CanRedo());
  EXPECT_FALSE(form->Redo());
  form->Undo();
  EXPECT_FALSE(st().ConfigExported);
  EXPECT_TRUE(st().ConfigSaved);
}

TEST_F(Undo, StepsAreForgottenWhenTheModelChangesByNoUserAction) {
  Start();
  form->hands().ClickHandSlot(1, 1);
  form->Settle();
  ASSERT_TRUE(form->history().CanUndo());

  // Another game folder.
  tmp.MakeDir("game2");
  tmp.MakeDir("game2/System");
  WriteFile(tmp.path() + "game2" + Sep() + "System" + Sep() + "User.ini", kUser);
  prompter.folders.push_back(tmp.path() + "game2");
  form->SelectGameFolder();
  ASSERT_EQ(st().Game.gQenPath, tmp.path() + "game2" + Sep());
  EXPECT_FALSE(form->history().CanUndo());
  EXPECT_FALSE(form->Undo());

  // An artifact deleted from the catalogue.
  form->hands().ClickHandSlot(1, 1);
  form->Settle();
  ASSERT_TRUE(form->history().CanUndo());
  form->catalogue().OpenDeleteArtifact();
  form->catalogue().SelectDeleteEntry(0);
  form->DeleteArtifactDelete();
  EXPECT_FALSE(form->history().CanUndo());

  // A cancelled folder choice changes nothing.
  form->hands().ClickHandSlot(1, 1);
  form->Settle();
  form->SelectGameFolder();  // no folder scripted: Cancel
  EXPECT_TRUE(form->history().CanUndo());
}

TEST_F(Undo, AHundredStepsAreKept) {
  Start();
  form->keys().ShowKeyBinding(RowOf("C"));
  for (int n = 1; n <= 101; ++n) {
    form->keys().TalkMessageChanged("m" + std::to_string(n));
    form->keys().TalkSay();  // not typing: a step each
    form->Settle();
    form->keys().TalkTeamSay();
    form->Settle();
  }
  EXPECT_EQ(form->history().Count(), EditHistory::kLimit);
  while (form->Undo()) {
  }
  // The oldest steps are forgotten: the earliest state reachable is the one
  // after them.
  EXPECT_NE(ks().lstKeyBindings[static_cast<std::size_t>(RowOf("C") - 1)].Cells[2], "hello");
  EXPECT_FALSE(st().ConfigExported);
}

// A key differs from the game's default when its binding writes another line
// than DefUser.ini's binding would.
TEST_F(Undo, KeysDifferingFromTheDefaultsAreThoseThatWriteAnotherLine) {
  WriteFile(SystemDir() + "DefUser.ini",
            InputSection({{"A", "Jump   "}, {"B", "SelectHand 2"}, {"C", "Say hello"}, {"E", "Select NoSuchThing"},
                          {"Tab", test::SequenceValue("AB")}}));
  WriteUserIni(InputSection({{"A", "Jump"}, {"B", "SelectHand 4"}, {"C", "TeamSay hello"},
                             {"Tab", "UseSpecifiedVelith ClassA | UseSpecifiedVelith  ClassB | OnRelease CeaseUsingVelith"},
                             {"F", "Fire"}}));
  Start();
  std::vector<std::string> differing;
  const auto collect = [&] {
    differing.clear();
    const std::vector<bool> d = form->KeysDifferingFromDefaults();
    for (std::size_t r = 0; r < d.size(); ++r)
      if (d[r]) differing.emplace_back(KeyTable()[r].ConfigKey);
    std::sort(differing.begin(), differing.end());
    return differing;
  };
  // A: trailing blanks; E: an artifact the catalogue lacks reads as unbound,
  // as the key is; Tab: the same sequence, spaced otherwise.
  EXPECT_EQ(collect(), (std::vector<std::string>{"B", "C", "F"}));  // sorted
  form->SelectMainTab(1);
  EXPECT_EQ(st().barHelpBar, "3 keys differ from the game's defaults");

  form->ResetKeyToDefault(RowOf("C"));
  EXPECT_EQ(Row("C"), "Say");
  form->ClearBinding(RowOf("F"));
  EXPECT_EQ(ks().lstKeyBindings[static_cast<std::size_t>(RowOf("F") - 1)].Cells[kColBindType], "None");
  EXPECT_FALSE(st().ConfigExported);
  EXPECT_EQ(collect(), (std::vector<std::string>{"B"}));
  form->Settle();
  EXPECT_EQ(st().barHelpBar, "1 key differs from the game's defaults");
  form->Undo();
  EXPECT_EQ(st().barHelpBar, "3 keys differ from the game's defaults");
  form->Redo();
  const std::string written = Exported();
  EXPECT_NE(written.find("\r\nC=Say hello\r\n"), std::string::npos);
  EXPECT_NE(written.find("\r\nF=\r\n"), std::string::npos);

  // The defaults file is read again when it changes, and without it nothing
  // is marked.
  WriteFile(SystemDir() + "DefUser.ini", InputSection({{"B", "SelectHand 4"}}));
  EXPECT_EQ(collect(), (std::vector<std::string>{"A", "C", "Tab"}));
  ASSERT_TRUE(qen::RemoveFile(SystemDir() + "DefUser.ini"));
  EXPECT_TRUE(collect().empty());
  form->SetHelpText("");
  form->SelectMainTab(0);
  form->SelectMainTab(1);
  EXPECT_EQ(st().barHelpBar, "");  // nothing to count against
  // Reset to Game Default without the file: unbound, as Reset Keys reads it.
  form->ResetKeyToDefault(RowOf("A"));
  EXPECT_EQ(ks().lstKeyBindings[static_cast<std::size_t>(RowOf("A") - 1)].Cells[kColBindType], "None");
}

TEST_F(Undo, ResettingTheShownKeyShowsItsDefaultAndKeepsTheOtherKeysSlots) {
  Start();
  form->keys().ShowKeyBinding(RowOf("Tab"));
  const std::int16_t next = ks().NextKeySlot;
  form->ResetKeyToDefault(RowOf("D"));  // another key: the shown one's slots stay
  EXPECT_EQ(ks().NextKeySlot, next);
  EXPECT_EQ(ks().cmdKeyBinding[1].Tag, "ClassA");
  form->ResetKeyToDefault(RowOf("Tab"));  // the shown key: its panel shows "Jump"
  EXPECT_EQ(ks().Panel.cboActionBind.Text, "Jump");
  EXPECT_TRUE(ks().Panel.Visible.cboActionBind);
  EXPECT_FALSE(ks().cmdKeyBinding[1].Visible);
  form->Settle();
  ASSERT_TRUE(form->Undo());
  EXPECT_EQ(ks().cmdKeyBinding[1].Tag, "ClassA");
  EXPECT_TRUE(ks().cmdKeyBinding[1].Visible);
}

TEST_F(Undo, AReloadIsOneStep) {
  Start();
  form->hands().ClickHandSlot(1, 1);
  form->Settle();
  const std::string game = InputSection({{"A", "Crouch"}}) + HandSection({{0, "ClassD"}});
  WriteUserIni(game);
  prompter.choices = {1};  // Reload
  form->Export();
  ASSERT_EQ(form->Settle(), EditHistory::Recorded::Nothing);  // recorded by the reload itself
  EXPECT_EQ(form->history().UndoName(), "Reload User.ini");
  EXPECT_EQ(Row("A"), "Crouch");
  EXPECT_TRUE(st().ConfigExported);
  ASSERT_TRUE(form->Undo());
  EXPECT_EQ(Row("A"), "Jump");
  EXPECT_FALSE(st().ConfigExported);
  ASSERT_TRUE(form->Redo());
  EXPECT_TRUE(st().ConfigExported);
  EXPECT_EQ(ReadFile(UserIni()), game);  // nothing written
}

}  // namespace
}  // namespace vorna
