#pragma once
// The keys component on the fixture's catalogue, as start-up leaves it after
// reading the game's key values.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ComponentFixture.h"
#include "FixedText.h"
#include "keys/KeyEditor.h"

namespace vorna::test {

class KeysTest : public ComponentTest {
 protected:
  using Values = std::vector<std::pair<std::string, std::string>>;  // configuration key, value

  // Opens the catalogue, builds the key list and its drop-downs and reads
  // the values (every other key reads empty, as a missing one does); edits
  // are then ignored until a key is shown. edits counts from zero afterwards.
  vorna::KeyEditor& Start(const Values& values) {
    OpenCatalogue();
    keys = std::make_unique<vorna::KeyEditor>(prompter, *catalogue, CountEdits());
    keys->SetArtifactCombo(catalogue->ArtifactComboEntries());
    keys->BuildKeyList();
    keys->ResetKeyListTypes();
    keys->ClearKeyTable();
    Reread(values);
    keys->IgnoreEditsUntilKeyShown();
    return *keys;
  }
  // Reads the values again (a later read of the game's configuration).
  void Reread(const Values& values) {
    KeyValues read;
    for (const auto& [key, value] : values) read[static_cast<std::size_t>(RowOf(key) - 1)] = value;
    keys->ReadKeys(read);
    edits = 0;
  }
  const KeysState& ks() const { return keys->state(); }
  const KeyRow& Row(const std::string& k) const { return ks().lstKeyBindings[static_cast<std::size_t>(RowOf(k) - 1)]; }
  const KeyBinding& Key(const std::string& k) const { return ks().Keys[static_cast<std::size_t>(RowOf(k) - 1)]; }

  std::unique_ptr<vorna::KeyEditor> keys;
};

}  // namespace vorna::test
