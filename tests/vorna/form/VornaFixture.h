#pragma once
// A small installation for the form's tests: the component fixture's program
// folder and game folder, with VORNA.ini pointing at the game and its
// System/User.ini.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ComponentFixture.h"
#include "form/MainForm.h"

namespace vorna::test {

class VornaTest : public ComponentTest {
 protected:
  VornaTest();

  std::string UserIni() const { return SystemDir() + "User.ini"; }

  void WriteSettings(const std::string& gameFolder, bool mini = false) const;
  void WriteUserIni(const std::string& bytes) const;

  // A form started on the fixture (VORNA.ini pointing at the game).
  MainForm& Start();
  // Makes the list item with this image key the dragged artifact.
  void Drag(const std::string& imageKey);
  const FormState& st() const { return form->state(); }
  const HandsState& hs() const { return form->hands().state(); }
  const KeysState& ks() const { return form->keys().state(); }
  const CatalogueState& cs() const { return form->catalogue().state(); }

  std::unique_ptr<MainForm> form;
};

}  // namespace vorna::test
