// The game writes User.ini in place (when it exits) at any moment, also while
// VORNA reads it at start-up or on Reload. Whatever the moment, the model is
// one version of the file (the hands and keys of the same bytes), and unless
// it is the file's latest content, the next export asks first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <condition_variable>
#include <random>
#include <set>
#include <thread>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include "FixedText.h"
#include "VornaFixture.h"
#include "AtomicFile.h"
#include "model/ForeignChange.h"

namespace vorna {
namespace {

using test::HandSection;
using test::InputSection;

constexpr const char* kKeys[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8"};

// One version of the game's file: every hand entry the class, every one of
// the keys the action, and a long section of the game's own between them, so
// that a write takes a while. Either section may come first.
std::string Version(const std::string& className, const std::string& action, bool handsFirst, char own = 'x') {
  std::vector<std::pair<int, std::string>> hands;
  for (int n = 0; n < 100; ++n) hands.emplace_back(n, className);
  std::vector<std::pair<std::string, std::string>> keys;
  for (const char* k : kKeys) keys.emplace_back(k, action);
  std::string padding = "[Game.Log]\r\n";
  for (int i = 0; i < 1500; ++i) padding += "Line" + std::to_string(i) + "=" + std::string(40, own) + "\r\n";
  return handsFirst ? HandSection(hands) + padding + InputSection(keys) : InputSection(keys) + padding + HandSection(hands);
}

// The game's own way of writing: the file cut to nothing, then written in two
// pieces.
void WriteInPlace(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const std::size_t half = bytes.size() / 2;
  out.write(bytes.data(), static_cast<std::streamsize>(half));
  out.flush();
  out.write(bytes.data() + half, static_cast<std::streamsize>(bytes.size() - half));
}

using Clock = std::chrono::steady_clock;

// Runs what VORNA does while the game writes bytes over path at a random
// moment within about range of its beginning (the game's thread waits on
// the clock, not on a sleep, to meet the moment closely). range then follows
// the time VORNA took, its quick runs: a reading that had to wait for the
// game to finish takes longer.
template <class Rng, class VornaDoes>
void WithTheGameWriting(Rng& rng, Clock::duration& range, const std::string& path, const std::string& bytes,
                        VornaDoes vornaDoes) {
  const auto upTo = std::chrono::duration_cast<std::chrono::microseconds>(range * 5 / 4).count();
  const auto delay = std::chrono::microseconds(std::uniform_int_distribution<long long>(0, upTo)(rng));
  std::atomic<bool> go{false};
  Clock::time_point begun;
  std::thread game([&] {
    while (!go.load()) {
    }
    while (Clock::now() < begun + delay) {
    }
    WriteInPlace(path, bytes);
  });
  begun = Clock::now();
  go = true;
  vornaDoes();
  range = std::min<Clock::duration>(Clock::now() - begun, range * 11 / 10);
  game.join();
}

class GameWritesWhileRead : public test::VornaTest {
 protected:
  // What the model holds: "A" or "B" when every entry is that version's,
  // "" when every entry is empty, "B-cut" when the entries are B's or empty
  // (a write of B met half way), "mixed" otherwise.
  static std::string Classify(const std::set<std::string>& seen, const std::string& a, const std::string& b) {
    if (seen == std::set<std::string>{a}) return "A";
    if (seen == std::set<std::string>{b}) return "B";
    if (seen == std::set<std::string>{""}) return "";
    if (seen == std::set<std::string>{b, ""}) return "B-cut";
    return "mixed";
  }
  std::string HandsVersion() const {
    std::set<std::string> seen;
    for (const auto& hand : hs().Hands)
      for (const auto& slot : hand) seen.insert(qen::TrimBlanks(slot.Class_Name));
    return Classify(seen, "ClassA", "ClassB");
  }
  std::string KeysVersion() const {
    std::set<std::string> seen;
    for (const char* k : kKeys)
      seen.insert(qen::TrimBlanks(ks().Keys[static_cast<std::size_t>(RowOf(k) - 1)].Slots[0].Command));
    return Classify(seen, "Jump", "Fire");
  }

  // The model is what one moment of the file held: A whole (before the
  // game's write), B whole (after it), or B cut short during the write (the
  // first section whole or cut, the second missing).
  void ExpectOneVersion(bool handsFirst) const {
    const std::string hands = HandsVersion(), keys = KeysVersion();
    const std::string first = handsFirst ? hands : keys, second = handsFirst ? keys : hands;
    const bool whole = (hands == "A" && keys == "A") || (hands == "B" && keys == "B");
    const bool cut = (first == "" || first == "B-cut" || first == "B") && (second == "" || first == "B") && second != "A" &&
                     second != "mixed";
    EXPECT_TRUE(whole || cut) << "hands " << hands << ", keys " << keys << (handsFirst ? " (hands first)" : " (keys first)");
  }

  // Unless the model is the file's content now, an export asks first.
  void ExpectExportAsksUnlessInStep() const {
    const bool inStep = HandsVersion() == "B" && KeysVersion() == "B";
    if (!inStep) {
      EXPECT_TRUE(form->config().ChangeGuard().ChangedElsewhere(UserIni()))
          << "an export would write hands " << HandsVersion() << " and keys " << KeysVersion()
          << " over the game's file without asking";
    }
  }
};

TEST_F(GameWritesWhileRead, StartUpAndReloadReadOneVersionAndExportAsksUnlessInStep) {
  std::mt19937 rng(20261215);
  std::map<std::string, int> outcomes;
  // The game's write comes at a random moment within the time a start-up or
  // reload takes, so that it meets every part of the reading.
  Clock::duration took[2] = {std::chrono::milliseconds(2), std::chrono::milliseconds(2)};
  for (int trial = 0; trial < 400; ++trial) {
    SCOPED_TRACE(trial);
    const bool handsFirst = trial % 2 == 0;
    const bool reload = trial % 4 >= 2;
    const std::string a = Version("ClassA", "Jump", handsFirst), b = Version("ClassB", "Fire", handsFirst);
    WriteUserIni(a);
    if (reload) {
      Start();
      ASSERT_EQ(HandsVersion(), "A");
      // The game changed the file before VORNA is asked to export, and
      // writes it again while VORNA reloads it: the user answers Reload.
      prompter = qen::ScriptedPrompter();
      prompter.choices = {1};
      WriteUserIni(a + "\r\n");
    }
    WithTheGameWriting(rng, took[reload], UserIni(), b, [&] {
      if (reload) {
        form->Export();
      } else {
        Start();
      }
    });
    ++outcomes[HandsVersion() + "/" + KeysVersion()];
    ExpectOneVersion(handsFirst);
    ExpectExportAsksUnlessInStep();
    if (HasFailure()) break;
  }
  // The game's write came both before and after VORNA's read, and so met the
  // moments in between too.
  EXPECT_GT(outcomes["A/A"], 0);
  EXPECT_GT(outcomes["B/B"], 0);
}

// The game's write in place stands still half way (behind a slow disk, or
// between two sections), for longer than VORNA's reading waits: the file
// then looks steady but is cut. A reading never takes it: hands and keys
// stay as they were, a message names the file, and the next export asks
// before it replaces the file. Once the game lets go of its file, no second
// name of it is left beside it.
class TheGamePausesInItsWrite : public GameWritesWhileRead {
 protected:
  // The game: the file cut to nothing, its first half written and flushed,
  // and, once VORNA is done, the rest.
  struct PausedWrite {
    std::mutex m;
    std::condition_variable cv;
    bool halfWritten = false, go = false;
    std::thread game;

    PausedWrite(const std::string& path, const std::string& bytes) {
      game = std::thread([this, path, bytes] {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        const std::size_t half = bytes.size() / 2;
        out.write(bytes.data(), static_cast<std::streamsize>(half));
        out.flush();
        std::unique_lock lock(m);
        halfWritten = true;
        cv.notify_all();
        cv.wait(lock, [this] { return go; });
        out.write(bytes.data() + half, static_cast<std::streamsize>(bytes.size() - half));
      });
      std::unique_lock lock(m);
      cv.wait(lock, [this] { return halfWritten; });
    }
    void Finish() {
      {
        std::lock_guard lock(m);
        go = true;
      }
      cv.notify_all();
      if (game.joinable()) game.join();
    }
    ~PausedWrite() { Finish(); }
  };

  // The files in the System folder besides those named.
  std::vector<std::string> OthersIn(const std::string& folder, const std::set<std::string>& known) const {
    std::vector<std::string> others;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (!known.count(name)) others.push_back(name);
    }
    return others;
  }
};

TEST_F(TheGamePausesInItsWrite, AReadingNeverTakesTheCutFileAndTheExportAsks) {
  const std::set<std::string> known = [&] {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(SystemDir()))
      names.insert(entry.path().filename().string());
    return names;
  }();
  for (const bool handsFirst : {true, false})
    for (const bool reload : {false, true}) {
      SCOPED_TRACE(std::string(reload ? "Reload" : "start-up") + (handsFirst ? ", hands first" : ", keys first"));
      const std::string a = Version("ClassA", "Jump", handsFirst), b = Version("ClassB", "Fire", handsFirst);
      WriteUserIni(a);
      prompter = qen::ScriptedPrompter();
      if (reload) {
        Start();
        ASSERT_EQ(HandsVersion(), "A");
        WriteUserIni(a + "\r\n");  // the game changed it: the export asks, and is answered Reload
        prompter = qen::ScriptedPrompter();
        prompter.choices = {1};
      }
      {
        PausedWrite write(UserIni(), b);
        if (reload) {
          form->Export();
        } else {
          Start();
        }
        // What VORNA holds was decided before the game went on.
        const std::string held = reload ? "A" : "";
        EXPECT_EQ(HandsVersion(), held);
        EXPECT_EQ(KeysVersion(), held);
        const auto texts = prompter.Messages();
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [&](const std::string& t) { return t.find(UserIni()) != std::string::npos; }))
            << "no message names " << UserIni();
        write.Finish();
      }
      ASSERT_EQ(ReadFile(UserIni()), b);
      // The model is not the file's content: the export asks (Cancel here).
      prompter = qen::ScriptedPrompter();
      prompter.choices = {2};
      form->Export();
      ASSERT_FALSE(prompter.shown.empty());
      EXPECT_EQ(prompter.shown.front().text, kChangedElsewhereQuestion);
      EXPECT_EQ(ReadFile(UserIni()), b);
      // VORNA closes: no second name of the game's file stays behind.
      form.reset();
      EXPECT_EQ(OthersIn(SystemDir(), known), std::vector<std::string>{});
      if (HasFailure()) return;
    }
}

// The game writes its file while VORNA exports (answered Export whenever
// asked): what the game wrote is never lost. The file ends as the game's
// latest version whole, or as VORNA's model written into that version, its
// own section whole.
TEST_F(GameWritesWhileRead, AnExportNeverReplacesWhatTheGameWroteMeanwhile) {
  std::mt19937 rng(1215);
  std::map<std::string, int> outcomes;
  Clock::duration took = std::chrono::milliseconds(3);
  const std::string gameLineA = "Line1499=" + std::string(40, 'a'), gameLineB = "Line1499=" + std::string(40, 'b');
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(trial);
    const bool handsFirst = trial % 2 == 0;
    const std::string a = Version("ClassA", "Jump", handsFirst, 'a'), b = Version("ClassB", "Fire", handsFirst, 'b');
    WriteUserIni(a);
    std::filesystem::remove_all(AppDir() + "backups");
    prompter = qen::ScriptedPrompter();
    Start();
    Drag("k_ArtD");
    form->DropOnHandSlot(1, 2);
    prompter.choices = {0, 0, 0, 0, 0, 0, 0, 0};
    WithTheGameWriting(rng, took, UserIni(), b, [&] { form->Export(); });
    const std::string file = ReadFile(UserIni());
    const bool vornas = file.find("VelithHandOrder[1]=ClassD") != std::string::npos;
    ++outcomes[vornas ? "VORNA's" : file == b ? "the game's" : "other"];
    if (!vornas) {
      EXPECT_EQ(file, b) << "neither the game's version nor VORNA's";
    } else {
      EXPECT_EQ(file.find(gameLineA), std::string::npos) << "VORNA wrote over the game's newer version";
      EXPECT_NE(file.find(gameLineB), std::string::npos) << "the game's own section was cut: " << file.size() << " bytes of " << b.size();
      EXPECT_NE(file.find("[Game.Log]\r\nLine0=" + std::string(40, 'b')), std::string::npos);
    }
    // The copy kept before the write is a whole version of the game's file.
    if (std::filesystem::exists(AppDir() + "backups"))
      for (const auto& copy : std::filesystem::recursive_directory_iterator(AppDir() + "backups")) {
        if (!copy.is_regular_file()) continue;
        const std::string kept = ReadFile(copy.path().string());
        EXPECT_TRUE(kept == a || kept == b) << copy.path() << ": " << kept.size() << " bytes";
      }
    if (HasFailure()) break;
  }
  EXPECT_GT(outcomes["VORNA's"], 0);
  EXPECT_GT(outcomes["the game's"], 0);
}

// The game saves its file again and again while VORNA exports (answered
// Export whenever asked), in either of its ways: a new file renamed over the
// old one, or the file opened for itself alone (sharing nothing) and written
// in place. No export loses or cuts the file, or leaves anything beside it.
// How many of the game's saves met one of VORNA's opens of the file (and were
// refused) is told, not judged: a reading has to open the file.
TEST_F(GameWritesWhileRead, TheGameSavingAgainAndAgainLosesNothing) {
  const char* scale = std::getenv("QEN_RACE_EXPORTS");
  const int exports = scale != nullptr ? std::max(1, std::atoi(scale)) : 40;
  for (const bool byRename : {true, false}) {
    SCOPED_TRACE(byRename ? "saved by rename" : "saved in place, sharing nothing");
    WriteUserIni(Version("ClassA", "Jump", true, 'a'));
    prompter = qen::ScriptedPrompter();
    Start();
    std::atomic<bool> done{false};
    std::atomic<int> saves{0}, refused{0};
    std::thread game([&] {
      const std::string temp = SystemDir() + "User.ini.new";
      for (int n = 0; !done; ++n) {
        const std::string bytes = Version("ClassB", "Fire", n % 2 == 0, 'b');
        bool saved = false;
        if (byRename) {
          {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
          }
#ifdef _WIN32
          const auto wide = [](const std::string& s) { return std::filesystem::path(std::u8string(s.begin(), s.end())).wstring(); };
          saved = MoveFileExW(wide(temp).c_str(), wide(UserIni()).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
#else
          saved = std::rename(temp.c_str(), UserIni().c_str()) == 0;
#endif
        } else {
#ifdef _WIN32
          const std::string path = UserIni();
          const HANDLE h = CreateFileW(std::filesystem::path(std::u8string(path.begin(), path.end())).c_str(),
                                       GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
          if (h != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            saved = ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0;
            CloseHandle(h);
          }
#else
          WriteInPlace(UserIni(), bytes);
          saved = true;
#endif
        }
        ++(saved ? saves : refused);
        // A few saves during each export, as a game saving at every change would.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    });
    int vornas = 0;
    for (int e = 0; e < exports; ++e) {
      Drag(e % 2 == 0 ? "k_ArtD" : "k_ArtA");
      form->DropOnHandSlot(1, 2);
      prompter = qen::ScriptedPrompter();
      prompter.choices = std::deque<std::size_t>(20, 0);
      form->Export();
#ifndef _WIN32
      // A write in place is seen half done by anyone reading meanwhile.
      if (!byRename) continue;
#endif
      std::string file;
      qen::FileError error;
      if (!qen::ReadWholeFile(UserIni(), file, &error)) {
        ADD_FAILURE() << "export " << e << ": " << error.Describe();
        break;
      }
      // Whole: the game's own section and both of the model's.
      EXPECT_NE(file.find("Line1499=" + std::string(40, file.find("=bbbb") != std::string::npos ? 'b' : 'a')), std::string::npos)
          << "export " << e << ": the game's section was cut: " << file.size() << " bytes";
      EXPECT_NE(file.find("[QEN.QENPlayer]"), std::string::npos) << "export " << e;
      EXPECT_NE(file.find("[Engine.Input]"), std::string::npos) << "export " << e;
      if (file.find("VelithHandOrder[1]=ClassD") != std::string::npos ||
          file.find("VelithHandOrder[1]=ClassA") != std::string::npos)
        ++vornas;
      if (HasFailure()) break;
    }
    done = true;
    game.join();
    form.reset();
    const std::string last = ReadFile(UserIni());
    EXPECT_NE(last.find("Line1499="), std::string::npos) << "cut: " << last.size() << " bytes";
    std::vector<std::string> beside;
    for (const auto& entry : std::filesystem::directory_iterator(SystemDir())) {
      const std::string name = entry.path().filename().string();
      if (name != "User.ini" && name != "DefUser.ini" && name != "User.ini.new") beside.push_back(name);
    }
    EXPECT_EQ(beside, std::vector<std::string>{});
    std::filesystem::remove(SystemDir() + "User.ini.new");
    std::cout << (byRename ? "by rename" : "in place, sharing nothing") << ": " << exports << " exports (" << vornas
              << " ended as VORNA's), the game's saves " << saves + refused << ", refused " << refused << "\n";
  }
}

}  // namespace
}  // namespace vorna
