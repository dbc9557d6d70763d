#include <gtest/gtest.h>

#include <functional>

#include "VornaFixture.h"
#include "model/DisplayOrder.h"

namespace vorna {
namespace {

using test::HandSection;
using test::InputSection;

// The hands and the keys report each edit of the user; the form then holds
// the configuration as neither saved nor exported. One case per kind of edit
// (the components' tests check which operations report one).
class EditFlags : public test::VornaTest {};

TEST_F(EditFlags, EveryReportedEditClearsSavedAndExported) {
  WriteUserIni(InputSection({{"Tab", "UseSpecifiedVelith ClassA | UseSpecifiedVelith ClassB | OnRelease CeaseUsingVelith"},
                             {"A", "Jump"}, {"B", "SelectHand 4"}, {"C", "TeamSay hello"}, {"D", "Select VelithInvHeal"}}) +
               HandSection({{0, "ClassA"}, {1, "ClassB"}}));
  Start();
  const auto show = [this](const char* key) { return [this, key] { form->keys().ShowKeyBinding(RowOf(key)); }; };
  const auto artifactIndex = [this](const char* name) { return FindComboIndex(name, ks().Panel.cboArtifactList.Entries); };
  struct Case {
    const char* edit;
    std::function<void()> prepare;  // before the configuration is saved and exported
    std::function<void()> run;
  } cases[] = {
      {"hand drop", [this] { Drag("k_ArtC"); }, [this] { form->DropOnHandSlot(1, 1); }},
      {"hand click", [] {}, [this] { form->hands().ClickHandSlot(1, 1); }},
      {"key slot drop", [this] { form->keys().ShowKeyBinding(RowOf("Tab")); Drag("k_ArtC"); }, [this] { form->DropOnKeySlot(1); }},
      {"key slot click", show("Tab"), [this] { form->keys().ClickKeySlot(1); }},
      {"key slot append", [this] { form->keys().ShowKeyBinding(RowOf("Tab")); Drag("k_ArtD"); }, [this] { form->AppendKeySlot(); }},
      {"action typed", show("A"), [this] { form->keys().ActionTextChanged("Fly"); }},
      {"action chosen", show("A"), [this] { form->keys().ChooseAction(0); }},
      {"hand chosen", show("B"), [this] { form->keys().ChooseHand(7); }},
      {"say", show("C"), [this] { form->keys().TalkSay(); }},
      {"team say", show("C"), [this] { form->keys().TalkTeamSay(); }},
      {"message", show("C"), [this] { form->keys().TalkMessageChanged("Follow me"); }},
      {"artifact chosen", show("D"), [&] { form->keys().ChooseSelectArtifact(artifactIndex("Art C")); }},
      {"bind type", show("D"), [this] { form->keys().ChooseBindType(4); }},  // Select to Talk
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit);
    c.prepare();
    ASSERT_TRUE(form->SaveCfgFile(tmp.path() + "edits.cfg"));
    form->Export();
    ASSERT_TRUE(st().ConfigSaved && st().ConfigExported);
    const auto flags = form->Rev().flags;
    c.run();
    EXPECT_FALSE(st().ConfigSaved);
    EXPECT_FALSE(st().ConfigExported);
    EXPECT_GT(form->Rev().flags, flags);  // the view shows the flags again
  }
  // The last edit left D a Talk binding without a message: exported as such.
  form->Export();
  EXPECT_NE(ReadFile(UserIni()).find("\r\nD=Say \r\n"), std::string::npos);
}

}  // namespace
}  // namespace vorna
