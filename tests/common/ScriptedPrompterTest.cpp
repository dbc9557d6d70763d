// The scripted prompter used by the GUI tests.
#include "ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace qen {
namespace {

TEST(ScriptedPrompter, GivesScriptedAnswersInOrderThenDefaults) {
  ScriptedPrompter p;
  p.answers = {MsgAnswer::Yes, MsgAnswer::Ok};
  p.files = {std::string("a.cfg"), std::nullopt};
  p.inputs = {std::string("typed")};
  p.folders = {"/games/qen/"};

  EXPECT_EQ(p.Message("Save?", "VORNA", MsgIcon::Question, MsgButtons::YesNo), MsgAnswer::Yes);
  EXPECT_EQ(p.Message("Done", "VORNA", MsgIcon::Information, MsgButtons::Ok), MsgAnswer::Ok);
  EXPECT_EQ(p.Message("Again?", "T", MsgIcon::Question, MsgButtons::YesNo), MsgAnswer::No);
  EXPECT_EQ(p.Message("Note", "T", MsgIcon::Exclamation, MsgButtons::Ok), MsgAnswer::Ok);

  FileDialogSpec spec;
  spec.filter = "Config Files (*.cfg)|*.cfg";
  spec.title = "Open";
  EXPECT_EQ(p.OpenFile(spec), std::optional<std::string>("a.cfg"));
  EXPECT_EQ(p.SaveFile(spec), std::nullopt);
  EXPECT_EQ(p.OpenFile(spec), std::nullopt) << "no answer left: Cancel";
  EXPECT_EQ(p.InputBox("Name:", "New", "x"), std::optional<std::string>("typed"));
  EXPECT_EQ(p.InputBox("Name:", "New", "x"), std::nullopt);
  EXPECT_EQ(p.PickFolder(), "/games/qen/");
  EXPECT_EQ(p.PickFolder(), "");

  EXPECT_EQ(p.Messages(), (std::vector<std::string>{"Save?", "Done", "Again?", "Note"}));
  ASSERT_EQ(p.shown.size(), 11u);
  EXPECT_EQ(p.shown[0].kind, "message");
  EXPECT_EQ(p.shown[0].title, "VORNA");
  EXPECT_EQ(p.shown[0].icon, MsgIcon::Question);
  EXPECT_EQ(p.shown[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(p.shown[4].kind, "open");
  EXPECT_EQ(p.shown[4].spec.filter, "Config Files (*.cfg)|*.cfg");
  EXPECT_EQ(p.shown[5].kind, "save");
  EXPECT_EQ(p.shown[7].kind, "input");
  EXPECT_EQ(p.shown[7].text, "Name:");
  EXPECT_EQ(p.shown[9].kind, "folder");
}

TEST(ScriptedPrompter, ChoicesAreRecordedAndAnswerTheLastButtonWhenUnscripted) {
  ScriptedPrompter p;
  p.choices = {1};
  const std::vector<std::string> buttons = {"Export", "Reload", "Cancel"};
  EXPECT_EQ(p.Choose("Changed?", "VORNA", MsgIcon::Exclamation, buttons), 1u);
  EXPECT_EQ(p.Choose("Again?", "VORNA", MsgIcon::None, buttons), 2u) << "no answer left: the last button";
  EXPECT_EQ(p.Message("Done", "VORNA", MsgIcon::None, MsgButtons::Ok), MsgAnswer::Ok);
  EXPECT_EQ(p.Messages(), (std::vector<std::string>{"Changed?", "Again?", "Done"}));
  ASSERT_EQ(p.shown.size(), 3u);
  EXPECT_EQ(p.shown[0].kind, "choice");
  EXPECT_EQ(p.shown[0].title, "VORNA");
  EXPECT_EQ(p.shown[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(p.shown[0].captions, buttons);
}

}  // namespace
}  // namespace qen
