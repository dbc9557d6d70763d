#include "VornaFixture.h"

#include <filesystem>

#include "AtomicFile.h"
#include "FixedText.h"

namespace vorna::test {

VornaTest::VornaTest() {
  tmp.MakeDir("app");
  tmp.MakeDir("game");
  tmp.MakeDir("game/System");
  WriteCatalogue(SmallCatalogue());
  WriteSettings(GameDir());
  WriteUserIni("");
}

void VornaTest::WriteFile(const std::string& path, const std::string& bytes) const {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  ASSERT_TRUE(qen::WriteFileAtomic(path, bytes));
}

std::string VornaTest::ReadFile(const std::string& path) const {
  std::string bytes;
  qen::ReadWholeFile(path, bytes);
  return bytes;
}

void VornaTest::WriteCatalogue(const std::vector<Artifact>& records) const {
  WriteFile(AppDir() + "Artifact.dat", CatalogueBytes(records));
}

void VornaTest::WriteSettings(const std::string& gameFolder, bool mini) const {
  WriteFile(AppDir() + "VORNA.ini", "\"" + gameFolder + "\",\"" + (mini ? "1" : "0") + "\"\r\n");
}

void VornaTest::WriteUserIni(const std::string& bytes) const { WriteFile(UserIni(), bytes); }

MainForm& VornaTest::Start() {
  form = std::make_unique<MainForm>(prompter, AppDir());
  form->StartUp();
  return *form;
}

int VornaTest::RowOf(const std::string& configKey) const {
  const auto& table = KeyTable();
  for (int i = 0; i < kKeyCount; ++i)
    if (table[static_cast<std::size_t>(i)].ConfigKey == configKey) return i + 1;
  ADD_FAILURE() << "no key " << configKey;
  return 0;
}

void VornaTest::Drag(const std::string& imageKey) {
  const auto& items = form->catalogue().state().lstArtifactList;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].Key == imageKey) {
      form->ArtifactItemClick(static_cast<int>(i));
      ASSERT_TRUE(form->catalogue().ArtifactDragStart());
      return;
    }
  }
  FAIL() << "no list item " << imageKey;
}

}  // namespace vorna::test
