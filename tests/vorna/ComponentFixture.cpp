/*
 * Lays out a program folder and a game folder under a temporary folder, then opens a catalogue on
 * them for the tests. The constructor writes a small Artifact.dat, so OpenCatalogue has records to
 * list even when a test writes none. Item answers from the list that OpenCatalogue builds.
 */
#include "ComponentFixture.h"

#include <filesystem>

#include "AtomicFile.h"
#include "model/KeyTable.h"

namespace vorna::test {

ComponentTest::ComponentTest() {
  tmp.MakeDir("app");
  tmp.MakeDir("game");
  tmp.MakeDir("game/System");
  WriteCatalogue(SmallCatalogue());
}

void ComponentTest::WriteFile(const std::string& path, const std::string& bytes) const {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // A failed ASSERT leaves only this function; the caller runs on.
  ASSERT_TRUE(qen::WriteFileAtomic(path, bytes));
}

std::string ComponentTest::ReadFile(const std::string& path) const {
  std::string bytes;
  qen::ReadWholeFile(path, bytes);
  return bytes;
}

void ComponentTest::WriteCatalogue(const std::vector<Artifact>& records) const {
  WriteFile(AppDir() + "Artifact.dat", CatalogueBytes(records));
}

int ComponentTest::RowOf(const std::string& configKey) {
  const auto& table = KeyTable();
  for (int i = 0; i < kKeyCount; ++i)
    if (table[static_cast<std::size_t>(i)].ConfigKey == configKey) return i + 1;
  ADD_FAILURE() << "no key " << configKey;
  return 0;
}

Catalogue& ComponentTest::OpenCatalogue() {
  // A second call destroys the earlier catalogue, and references to it dangle.
  catalogue = std::make_unique<Catalogue>(prompter, AppDir());
  catalogue->Open(AppDir());
  const ArtifactCatalogue::Pin pin(catalogue->File());
  catalogue->LoadArtifactList(GameFolder{AppDir(), GameDir(), {}});
  return *catalogue;
}

std::optional<ArtifactItem> ComponentTest::Item(const std::string& imageKey) const {
  // Before OpenCatalogue the pointer is null, which counts as a missing item.
  if (const ArtifactItem* item = catalogue ? catalogue->FindItem(imageKey) : nullptr) return *item;
  ADD_FAILURE() << "no list item " << imageKey;
  return std::nullopt;
}

}  // namespace vorna::test
