#pragma once
// The window's controls over a copy of the sample game, recording what they
// tell the user.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FormControls.h"
#include "TarnholdTestSupport.h"

namespace tarnhold::test {

class ControlsTest : public ::testing::Test {
 protected:
  struct Told {
    std::string text;
    qen::MsgIcon icon;
  };
  GameCopy copy;
  std::vector<Told> told;
  std::unique_ptr<FormControls> controls = std::make_unique<FormControls>(
      [this](const std::string& text, qen::MsgIcon icon) { told.push_back({text, icon}); });

  // Starts on the game copy, as with Tarnhold.ini naming it.
  void StartOnGame() { controls->Startup(copy.app, copy.game); }
  const ServerSettings& S() const { return controls->Settings(); }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const Told& t : told) texts.push_back(t.text);
    return texts;
  }
  // Types text key by key at the end of a numeric box.
  void Type(NumericBox box, const std::string& keys) {
    for (char c : keys) controls->TypeKey(box, static_cast<unsigned char>(c));
  }
};

}  // namespace tarnhold::test
