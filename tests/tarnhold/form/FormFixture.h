#pragma once
// A MainForm over a copy of the sample game, with a scripted prompter and a
// recording process starter.
#include <gtest/gtest.h>

#include <memory>

#include "MainForm.h"
#include "ScriptedPrompter.h"
#include "RecordingStarter.h"
#include "TarnholdTestSupport.h"

namespace tarnhold::test {

class FormTest : public ::testing::Test {
 protected:
  GameCopy copy;
  qen::ScriptedPrompter prompter;
  RecordingStarter starter;
  std::unique_ptr<MainForm> form = std::make_unique<MainForm>(prompter, starter, copy.app);

  // Starts with Tarnhold.ini naming the game copy.
  void StartOnGame() {
    copy.temp.Write("app/Tarnhold.ini", "\"" + copy.game + "\"\r\n");
    form->Startup();
  }
  const ServerSettings& S() const { return form->Controls().Settings(); }
  std::vector<std::string> Messages() const { return prompter.Messages(); }
  std::string SettingsFileText() const { return copy.Read("app/Tarnhold.ini"); }
  // Types text key by key at the end of a numeric box.
  void Type(NumericBox box, const std::string& keys) {
    for (char c : keys) form->Controls().TypeKey(box, static_cast<unsigned char>(c));
  }
};

}  // namespace tarnhold::test
