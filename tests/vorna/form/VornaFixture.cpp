/*
 * Builds the installation on disk before a test body runs, so a test rewrites the files it needs
 * and then calls Start, which replaces any earlier form.
 */
#include "VornaFixture.h"

namespace vorna::test {

VornaTest::VornaTest() {
  WriteSettings(GameDir());
  WriteUserIni("");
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

// A failed ASSERT or FAIL ends only this helper, so the calling test still runs on.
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
