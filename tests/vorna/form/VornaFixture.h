#pragma once
// A small installation for the core tests: a program folder (Artifact.dat,
// VORNA.ini) and a game folder (System/User.ini ...) in a temporary folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GamePaths.h"
#include "ScriptedPrompter.h"
#include "TempDir.h"
#include "VornaTexts.h"
#include "form/MainForm.h"

namespace vorna::test {

class VornaTest : public ::testing::Test {
 protected:
  VornaTest();

  // Folders with the platform's trailing separator, as the program keeps them.
  static std::string Sep() { return std::string(1, qen::PathSeparator()); }
  std::string AppDir() const { return tmp.path() + "app" + Sep(); }
  std::string GameDir() const { return tmp.path() + "game" + Sep(); }
  std::string SystemDir() const { return GameDir() + "System" + Sep(); }
  std::string UserIni() const { return SystemDir() + "User.ini"; }

  void WriteCatalogue(const std::vector<Artifact>& records) const;
  void WriteSettings(const std::string& gameFolder, bool mini = false) const;
  void WriteUserIni(const std::string& bytes) const;
  void WriteFile(const std::string& path, const std::string& bytes) const;
  std::string ReadFile(const std::string& path) const;

  // A form started on the fixture (VORNA.ini pointing at the game).
  MainForm& Start();
  // Shows the key list row of a configuration key name.
  int RowOf(const std::string& configKey) const;
  // Makes the list item with this image key the dragged artifact.
  void Drag(const std::string& imageKey);
  const FormState& st() const { return form->state(); }
  const HandsState& hs() const { return form->hands().state(); }
  const KeysState& ks() const { return form->keys().state(); }
  const CatalogueState& cs() const { return form->catalogue().state(); }

  qen::test::TempDir tmp;
  qen::ScriptedPrompter prompter;
  std::unique_ptr<MainForm> form;
};

}  // namespace vorna::test
