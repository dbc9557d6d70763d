#pragma once
// A small installation for the tests of the components above the catalogue:
// a program folder (Artifact.dat) and a game folder with its System folder,
// in a temporary folder. The hands and the keys tests build their component
// on the catalogue opened here; the form's tests add the rest of a game.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GamePaths.h"
#include "ScriptedPrompter.h"
#include "TempDir.h"
#include "VornaTexts.h"
#include "catalogue/Catalogue.h"
#include "model/EditNote.h"
#include "model/GameFolder.h"

namespace vorna::test {

class ComponentTest : public ::testing::Test {
 protected:
  ComponentTest();

  // Folders with the platform's trailing separator, as the program keeps them.
  static std::string Sep() { return std::string(1, qen::PathSeparator()); }
  std::string AppDir() const { return tmp.path() + "app" + Sep(); }
  std::string GameDir() const { return tmp.path() + "game" + Sep(); }
  std::string SystemDir() const { return GameDir() + "System" + Sep(); }

  void WriteCatalogue(const std::vector<Artifact>& records) const;
  void WriteFile(const std::string& path, const std::string& bytes) const;
  std::string ReadFile(const std::string& path) const;
  // The key list row (1-based) of a configuration key name.
  static int RowOf(const std::string& configKey);

  // The catalogue opened on the program folder with its artifact list built,
  // as start-up leaves it.
  Catalogue& OpenCatalogue();
  // The list item with this image key, as a drag from the list carries it.
  std::optional<ArtifactItem> Item(const std::string& imageKey) const;
  // A component's "edited" callback: counts the edits it reports.
  std::function<void(const EditNote&)> CountEdits() {
    return [this](const EditNote& note) {
      ++edits;
      lastEdit = note;
    };
  }

  qen::test::TempDir tmp;
  qen::ScriptedPrompter prompter;
  std::unique_ptr<Catalogue> catalogue;
  int edits = 0;
  EditNote lastEdit;  // the last edit reported
};

}  // namespace vorna::test
