// Windows: another program holds User.ini open (a reader, an editor, the game
// itself sharing nothing) while VORNA reads or exports it. A hold of a
// moment is waited out; one that lasts gets a message that says so, and
// nothing is lost or left behind.
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "VornaFixture.h"
#include "model/ForeignChange.h"

namespace vorna {
namespace {

std::wstring Wide(const std::string& utf8) { return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring(); }

class HeldByAnotherProgram : public test::VornaTest {
 protected:
  static constexpr const char* kFile = "[QEN.QENPlayer]\r\nVelithHandOrder[0]=ClassA\r\n[Engine.Input]\r\nF1=Jump\r\n";

  HANDLE Hold(DWORD access, DWORD share) const {
    const HANDLE h = CreateFileW(Wide(UserIni()).c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(h, INVALID_HANDLE_VALUE);
    return h;
  }
  bool AnyMessageHas(const std::string& part) const {
    const auto texts = prompter.Messages();
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
  }
  std::vector<std::string> OthersInSystem() const {
    std::vector<std::string> others;
    for (const auto& entry : std::filesystem::directory_iterator(SystemDir())) {
      const std::string name = entry.path().filename().string();
      if (name != "User.ini" && name != "DefUser.ini") others.push_back(name);
    }
    return others;
  }
  // A drop on a hand, so that an export has something of VORNA's to write.
  void Edit() {
    Drag("k_ArtD");
    form->DropOnHandSlot(1, 2);
  }
};

const struct Holder {
  const char* what;
  DWORD access, share;
} kHolders[] = {
    {"a reader sharing everything", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE},
    {"a reader sharing reading and writing", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE},
    {"a writer sharing reading", GENERIC_WRITE, FILE_SHARE_READ},
    {"a program sharing nothing", GENERIC_READ | GENERIC_WRITE, 0},
};

// A hold that lasts: the export says the file is open in another program and
// that nothing was written; it neither asks whether to overwrite a change
// nobody made nor blames a change, and keeps no copy.
TEST_F(HeldByAnotherProgram, AnExportIntoAHeldFileSaysSoAndWritesNothing) {
  for (const Holder& holder : kHolders) {
    SCOPED_TRACE(holder.what);
    WriteUserIni(kFile);
    std::filesystem::remove_all(AppDir() + "backups");
    prompter = qen::ScriptedPrompter();
    Start();
    Edit();
    prompter = qen::ScriptedPrompter();
    const HANDLE held = Hold(holder.access, holder.share);
    form->Export();
    CloseHandle(held);
    EXPECT_EQ(ReadFile(UserIni()), kFile);
    ASSERT_EQ(prompter.Messages().size(), 1u) << (prompter.Messages().empty() ? "" : prompter.Messages().back());
    const std::string text = prompter.Messages()[0];
    EXPECT_EQ(text.rfind("Error writing to user.ini\n" + UserIni() + ": ", 0), 0u) << text;
    EXPECT_NE(text.find("open in another program"), std::string::npos) << text;
    EXPECT_NE(text.find("Nothing was written."), std::string::npos) << text;
    EXPECT_FALSE(AnyMessageHas("kept changing")) << text;
    EXPECT_FALSE(AnyMessageHas("Permission denied")) << text;
    EXPECT_FALSE(st().ConfigExported);
    // Once it is closed, the same export goes through without a question,
    // and leaves nothing beside the file.
    prompter = qen::ScriptedPrompter();
    form->Export();
    EXPECT_EQ(prompter.Messages(), std::vector<std::string>{"Your configuration has been exported!"});
    EXPECT_NE(ReadFile(UserIni()).find("VelithHandOrder[1]=ClassD"), std::string::npos);
    EXPECT_EQ(OthersInSystem(), std::vector<std::string>{});
    // A hold over VORNA's close: what a look had to leave goes once it ends.
    const HANDLE again = Hold(holder.access, holder.share);
    prompter = qen::ScriptedPrompter();
    form->Export();
    std::thread letGo([again] {
      Sleep(300);
      CloseHandle(again);
    });
    form.reset();
    letGo.join();
    EXPECT_EQ(OthersInSystem(), std::vector<std::string>{});
    if (HasFailure()) return;
  }
}

// A hold of a moment (the game reading its file, a scanner) is waited out:
// the export goes through, the start-up reads the file.
TEST_F(HeldByAnotherProgram, AHoldOfAMomentIsWaitedOut) {
  for (const Holder& holder : kHolders) {
    SCOPED_TRACE(holder.what);
    WriteUserIni(kFile);
    prompter = qen::ScriptedPrompter();
    const auto holdForAMoment = [&] {
      const HANDLE held = Hold(holder.access, holder.share);
      return std::thread([held] {
        Sleep(150);
        CloseHandle(held);
      });
    };
    std::thread letGo = holdForAMoment();
    Start();
    letGo.join();
    EXPECT_EQ(prompter.Messages(), std::vector<std::string>{});
    EXPECT_EQ(hs().Hands[0][0].Class_Name.substr(0, 6), "ClassA");
    Edit();
    letGo = holdForAMoment();
    form->Export();
    letGo.join();
    EXPECT_EQ(prompter.Messages(), std::vector<std::string>{"Your configuration has been exported!"});
    EXPECT_NE(ReadFile(UserIni()).find("VelithHandOrder[1]=ClassD"), std::string::npos);
    form.reset();
    EXPECT_EQ(OthersInSystem(), std::vector<std::string>{});
    if (HasFailure()) return;
  }
}

// A crash of VORNA's while it looked at the game's file can leave a second
// name of that file (a hard link) beside it: the next start takes it away
// without touching the file, whichever version of the file it names.
TEST_F(HeldByAnotherProgram, AStrayNameFromACrashGoesAtStart) {
  WriteFile(UserIni() + ".open", "[QEN.QENPlayer]\r\nVelithHandOrder[0]=ClassOld\r\n");  // an older version
  WriteUserIni(kFile);
  ASSERT_TRUE(CreateHardLinkW(Wide(UserIni() + ".replaced").c_str(), Wide(UserIni()).c_str(), nullptr));
  Start();
  EXPECT_EQ(OthersInSystem(), std::vector<std::string>{});
  EXPECT_EQ(ReadFile(UserIni()), kFile);
  EXPECT_EQ(hs().Hands[0][0].Class_Name.substr(0, 6), "ClassA");
}

}  // namespace
}  // namespace vorna
#endif
