// Where an artifact is used: the look-up over the hands and the key
// bindings, followed through the model's own edits.
#include <gtest/gtest.h>

#include <string_view>

#include "VornaFixture.h"
#include "model/ArtifactUsage.h"

namespace vorna {
namespace {

using test::HandSection;
using test::InputSection;

std::string UsageOf(const MainForm& form, std::string_view className) {
  const std::string_view names[] = {className};
  return ArtifactUsage(form.hands().state().Hands, form.keys().state().Keys, names);
}

class ArtifactUsageTest : public test::VornaTest {
 protected:
  void SetUp() override {
    // Hand 3 holds B then A; Right Mouse fires A, C, A; F9 selects A.
    WriteUserIni(HandSection({{20, "ClassB"}, {21, "ClassA"}}) +
                 InputSection({{"RightMouse",
                                "UseSpecifiedVelith ClassA | UseSpecifiedVelith ClassC | UseSpecifiedVelith ClassA | "
                                "OnRelease CeaseUsingVelith"},
                               {"F9", "Select ClassA"},
                               {"Enter", "Jump"}}));
    Start();
  }
};

TEST_F(ArtifactUsageTest, NamesHandSlotsThenKeysWithTheirPositions) {
  EXPECT_EQ(UsageOf(*form, "ClassA"), "Hand 3 slot 2; keys: Right Mouse (slots 1, 3), F9");
  EXPECT_EQ(UsageOf(*form, "ClassB"), "Hand 3 slot 1");
  EXPECT_EQ(UsageOf(*form, "ClassC"), "Key: Right Mouse (slot 2)");
  EXPECT_EQ(UsageOf(*form, "ClassD"), "Not used yet");
  // Case counts; surrounding blanks do not; a blank name is nobody's.
  EXPECT_EQ(UsageOf(*form, "classa"), "Not used yet");
  EXPECT_EQ(UsageOf(*form, "  ClassB  "), "Hand 3 slot 1");
  EXPECT_EQ(UsageOf(*form, ""), "Not used yet");
  EXPECT_EQ(UsageOf(*form, "None"), "Not used yet");  // the empty hand slots
}

TEST_F(ArtifactUsageTest, FollowsDropsAndRemovals) {
  // A drop into hand 1 and onto a key's artifact slot.
  Drag("k_ArtD");
  form->DropOnHandSlot(1, 1);
  form->keys().ShowKeyBinding(RowOf("Tab"));
  form->keys().ChooseBindType(static_cast<int>(BindType::UseSpecifiedVelith));
  form->DropOnKeySlot(1);
  EXPECT_EQ(UsageOf(*form, "ClassD"), "Hand 1 slot 1; key: Tab (slot 1)");
  EXPECT_EQ(UsageOf(*form, "ClassC"), "Key: Right Mouse (slot 2)");

  // Removing B from hand 3 moves A up; removing Right Mouse's first artifact
  // moves the others up.
  form->hands().ClickHandSlot(3, 1);
  form->keys().ShowKeyBinding(RowOf("RightMouse"));
  form->keys().ClickKeySlot(1);
  EXPECT_EQ(UsageOf(*form, "ClassA"), "Hand 3 slot 1; keys: Right Mouse (slot 2), F9");
  EXPECT_EQ(UsageOf(*form, "ClassC"), "Key: Right Mouse (slot 1)");
  EXPECT_EQ(UsageOf(*form, "ClassB"), "Not used yet");

  // Another bind type takes the key's artifacts away.
  form->keys().ShowKeyBinding(RowOf("F9"));
  form->keys().ChooseBindType(static_cast<int>(BindType::Action));
  form->keys().ShowKeyBinding(RowOf("RightMouse"));
  form->keys().ChooseBindType(static_cast<int>(BindType::None));
  EXPECT_EQ(UsageOf(*form, "ClassA"), "Hand 3 slot 1");
  EXPECT_EQ(UsageOf(*form, "ClassC"), "Not used yet");

  // Resetting the hands puts the default hands in, without A.
  form->ResetHands();
  EXPECT_EQ(UsageOf(*form, "ClassA"), "Not used yet");
}

TEST_F(ArtifactUsageTest, FollowsOpeningASavedConfiguration) {
  const std::string saved = tmp.path() + "saved.cfg";
  Drag("k_ArtE");
  form->DropOnHandSlot(7, 1);
  ASSERT_TRUE(form->SaveCfgFile(saved));
  form->hands().ClickHandSlot(7, 1);
  EXPECT_EQ(UsageOf(*form, "ClassE"), "Not used yet");
  ASSERT_TRUE(form->OpenCfgFile(saved));
  EXPECT_EQ(UsageOf(*form, "ClassE"), "Hand 7 slot 1");
}

TEST(ArtifactUsage, ReadsTheModelAsTheWriterDoes) {
  HandTable hands;
  ClearHandTable(hands);
  KeyBindingTable keys;
  ClearKeyTable(keys);
  SetField(hands[9][9].Class_Name, "Pic", kNameWidth);
  // A key of artifacts ends at the first position without an image key: the
  // leftover behind it fires nothing.
  KeyBinding& wheel = keys[76];  // Mouse Wheel Down
  wheel.BindType = BindType::UseSpecifiedVelith;
  SetField(wheel.Slots[0].Command, "Rec", kCommandWidth);
  SetField(wheel.Slots[0].Param, "k_Rec", kParamWidth);
  SetField(wheel.Slots[2].Command, "Pic", kCommandWidth);
  SetField(wheel.Slots[2].Param, "k_Pic", kParamWidth);
  // A Select key names its artifact in its second slot; an Action whose text
  // is a class name names no artifact.
  KeyBinding& select = keys[0];  // Left Mouse
  select.BindType = BindType::Select;
  SetField(select.Slots[0].Command, "Select", kCommandWidth);
  SetField(select.Slots[1].Command, "Pic", kCommandWidth);
  SetField(select.Slots[1].Param, "k_Pic", kParamWidth);
  KeyBinding& action = keys[3];  // Tab
  action.BindType = BindType::Action;
  SetField(action.Slots[0].Command, "Pic", kCommandWidth);

  const std::string_view pic[] = {"Pic"};
  EXPECT_EQ(ArtifactUsage(hands, keys, pic), "Hand 10 slot 10; key: Left Mouse");
  const std::string_view rec[] = {"Rec"};
  EXPECT_EQ(ArtifactUsage(hands, keys, rec), "Key: Mouse Wheel Down (slot 1)");
  // An artifact whose picture's class differs from its record's goes by both.
  const std::string_view both[] = {"Rec", "Pic"};
  EXPECT_EQ(ArtifactUsage(hands, keys, both), "Hand 10 slot 10; keys: Left Mouse, Mouse Wheel Down (slot 1)");
  EXPECT_EQ(ArtifactUsage(hands, keys, {}), "Not used yet");
}

}  // namespace
}  // namespace vorna
