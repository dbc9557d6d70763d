// Start-up of both programs, from process start to their first painted window,
// each against a bare Qt Widgets window started the same way in the same run.
// Three cases, each a ratio of medians over many alternating starts:
//   - VORNA with the shipped catalogue                    (target <= 1.4)
//   - VORNA with a 2,000-record catalogue (user additions) (target <= 1.5)
//   - Tarnhold                                             (target <= 1.4)
// Each is measured twice: on an X server (a virtual one the benchmark starts,
// Xvfb, with a session message bus as a desktop has), where a window is shown
// as a user sees it and the targets are judged, and offscreen, where no display server takes part and the programs' own
// work weighs more. Every program ends itself once its window has been
// painted for the first time (--quit-after=paint).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchCatalogue.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using qen::bench::GrowCatalogueToScale;

// A scratch folder holding copies of the programs, each in a program folder
// whose settings point at a copy of the sample game.
struct Folders {
  fs::path root;
  fs::path vorna;          // with the shipped catalogue
  fs::path vornaAtScale;   // with the shipped records and user additions, 2,000 in all
  fs::path tarnhold;

  Folders() {
    root = fs::temp_directory_path() / ("qen-startup-bench-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(QEN_SAMPLE_GAME_DIR, root / "game", fs::copy_options::recursive);
    const std::string game = (root / "game").string() + "/";
    vorna = MakeVornaFolder("vorna", game);
    vornaAtScale = MakeVornaFolder("vorna-at-scale", game);
    GrowCatalogueToScale(vornaAtScale.parent_path() / "Artifact.dat");
    fs::create_directories(root / "tarnhold");
    tarnhold = root / "tarnhold" / "tarnhold";
    fs::copy_file(TARNHOLD_EXE, tarnhold);
    std::ofstream(root / "tarnhold" / "Tarnhold.ini", std::ios::binary) << '"' << game << "\"\r\n";
  }
  ~Folders() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }

 private:
  fs::path MakeVornaFolder(const std::string& name, const std::string& game) const {
    const fs::path folder = root / name;
    fs::create_directories(folder);
    fs::copy_file(VORNA_EXE, folder / "vorna");
    fs::copy_file(fs::path(VORNA_ASSETS_DIR) / "Artifact.dat", folder / "Artifact.dat");
    fs::copy(fs::path(VORNA_ASSETS_DIR) / "Images", folder / "Images", fs::copy_options::recursive);
    std::ofstream(folder / "VORNA.ini", std::ios::binary) << '"' << game << "\",\"0\"\r\n";
    return folder / "vorna";
  }
};

Folders& TheFolders() {
  static Folders folders;
  return folders;
}

// A helper process the benchmark starts and ends itself (its errors go
// nowhere; its standard output, when asked for, to a pipe).
class HelperProcess {
 public:
  HelperProcess() = default;
  HelperProcess(const HelperProcess&) = delete;
  HelperProcess& operator=(const HelperProcess&) = delete;
  ~HelperProcess() { Stop(); }

  // False when the program is not there. outputFd: where its standard output
  // can be read (the caller closes it); null to let it go nowhere.
  bool Start(std::vector<std::string> words, int* outputFd = nullptr) {
    int out[2] = {-1, -1};
    if (outputFd != nullptr && pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outputFd != nullptr) {
      posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
      posix_spawn_file_actions_addclose(&actions, out[0]);
      posix_spawn_file_actions_addclose(&actions, out[1]);
    } else {
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (outputFd != nullptr) close(out[1]);
    if (spawned != 0) {
      pid_ = 0;
      if (outputFd != nullptr) close(out[0]);
      return false;
    }
    if (outputFd != nullptr) *outputFd = out[0];
    return true;
  }
  // True when it has ended by itself.
  bool Ended() {
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) pid_ = 0;
    return pid_ == 0;
  }
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_ = 0;
};

// A virtual X server for the whole run, on a display number nobody uses.
// Without Xvfb the X server cases are skipped.
class VirtualXServer {
 public:
  VirtualXServer() {
    for (int number = 90; number < 140 && display_.empty(); ++number) {
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
      const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
      struct stat info {};
      if (stat(socket.c_str(), &info) == 0 || stat(lock.c_str(), &info) == 0) continue;
      const std::string name = ":" + std::to_string(number);
      if (!server_.Start({"Xvfb", name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"})) return;  // no Xvfb here
      // Ready once its socket exists; a loaded machine may take a while.
      for (int waited = 0; waited < 300 && !server_.Ended(); ++waited) {  // it gives up when the display is taken
        if (stat(socket.c_str(), &info) == 0) {
          display_ = name;
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      if (display_.empty()) server_.Stop();
    }
  }
  const std::string& Display() const { return display_; }

 private:
  HelperProcess server_;
  std::string display_;
};

VirtualXServer& TheXServer() {
  static VirtualXServer server;
  return server;
}

// A desktop session's message bus, which a menu bar asks whether a global
// menu is wanted. Without one the bus library tries to start one (a process
// of its own) on every start, which no desktop user pays for. Without
// dbus-daemon the X server cases run without a bus and say so.
class SessionBus {
 public:
  SessionBus() {
    int out = -1;
    if (!daemon_.Start({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"}, &out)) return;
    // Its first line is the address to reach it at.
    std::string said;
    char c = 0;
    while (read(out, &c, 1) == 1 && c != '\n') said += c;
    close(out);
    if (said.empty()) {
      daemon_.Stop();
      return;
    }
    address_ = said;
  }
  const std::string& Address() const { return address_; }

 private:
  HelperProcess daemon_;
  std::string address_;
};

SessionBus& TheSessionBus() {
  static SessionBus bus;
  return bus;
}

struct RunTimes {
  double wall = -1;  // seconds from start to the first paint; -1: it did not start, paint or end cleanly
  double cpu = -1;   // seconds of processor time (user and system) it used in all
};

// A program run with --quit-after=paint: it says "painted" on its standard
// output once its window is painted, then ends. The time of that line is the
// time to the first painted window; the ending is not part of it.
RunTimes Run(const std::string& program) {
  RunTimes times;
  int out[2];
  if (pipe(out) != 0) return times;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  std::string argument = "--quit-after=paint";
  char* argv[] = {const_cast<char*>(program.c_str()), argument.data(), nullptr};
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return times;
  }
  std::string said;
  double painted = -1;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    said.append(buffer, static_cast<std::size_t>(n));
    if (painted < 0 && said.find("painted\n") != std::string::npos)
      painted = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || painted < 0) return times;
  times.wall = painted;
  times.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
              static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return times;
}

double MedianMs(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2] * 1000.0;
}

enum class Platform { XServer, Offscreen };

struct Outcome {
  std::string what;
  Platform platform = Platform::XServer;
  double programMs = 0, bareMs = 0, target = 0;
  double programCpuMs = 0, bareCpuMs = 0;  // processor time, less swayed by other work on the machine
};
std::vector<Outcome>& Outcomes() {
  static std::vector<Outcome> outcomes;
  return outcomes;
}

void FirstPaintVersusBareWindow(benchmark::State& state, Platform platform, const std::string& what,
                                const fs::path& program, double target) {
  if (platform == Platform::XServer) {
    if (TheXServer().Display().empty()) {
      state.SkipWithError("no virtual X server (Xvfb) could be started");
      return;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("DISPLAY", TheXServer().Display().c_str(), 1);
    if (!TheSessionBus().Address().empty())
      setenv("DBUS_SESSION_BUS_ADDRESS", TheSessionBus().Address().c_str(), 1);
  } else {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    unsetenv("DISPLAY");
  }
  // One start of each before measuring: the system's file cache warms up.
  if (Run(BARE_WINDOW_EXE).wall < 0 || Run(program.string()).wall < 0) {
    state.SkipWithError("a program did not start or end cleanly");
    return;
  }
  // Other work on the machine stretches single starts; medians of many
  // alternating starts show the cost with less of that noise.
  std::vector<double> bare, measured, bareCpu, measuredCpu;
  for (auto _ : state) {
    const RunTimes b = Run(BARE_WINDOW_EXE);
    const RunTimes p = Run(program.string());
    if (b.wall < 0 || p.wall < 0) {
      state.SkipWithError("a program did not start or end cleanly");
      return;
    }
    bare.push_back(b.wall);
    measured.push_back(p.wall);
    bareCpu.push_back(b.cpu);
    measuredCpu.push_back(p.cpu);
    state.SetIterationTime(p.wall);
  }
  Outcome o{what, platform, MedianMs(measured), MedianMs(bare), target, MedianMs(measuredCpu), MedianMs(bareCpu)};
  state.counters["bare_ms"] = o.bareMs;
  state.counters["program_ms"] = o.programMs;
  state.counters["ratio"] = o.programMs / o.bareMs;
  state.counters["ratio_cpu"] = o.programCpuMs / o.bareCpuMs;
  Outcomes().push_back(o);
}

void BM_VornaShippedCatalogue(benchmark::State& state, Platform platform) {
  FirstPaintVersusBareWindow(state, platform, "VORNA, shipped catalogue", TheFolders().vorna, 1.4);
}
void BM_VornaCatalogueAtScale(benchmark::State& state, Platform platform) {
  FirstPaintVersusBareWindow(state, platform, "VORNA, 2,000-record catalogue", TheFolders().vornaAtScale, 1.5);
}
void BM_Tarnhold(benchmark::State& state, Platform platform) {
  FirstPaintVersusBareWindow(state, platform, "Tarnhold", TheFolders().tarnhold, 1.4);
}
// A reference, not a target: the bare window showing one line of text pays
// for reading the font database, which every window with text pays once.
void BM_BareWindowWithText(benchmark::State& state, Platform platform) {
  FirstPaintVersusBareWindow(state, platform, "bare window, one line of text", BARE_TEXT_WINDOW_EXE, 0);
}
constexpr int kStarts = 41;
#define QEN_STARTUP_CASE(function, platform, label)                                              \
  BENCHMARK_CAPTURE(function, label, Platform::platform)                                         \
      ->UseManualTime()                                                                          \
      ->Unit(benchmark::kMillisecond)                                                            \
      ->Iterations(kStarts)
QEN_STARTUP_CASE(BM_VornaShippedCatalogue, XServer, x_server);
QEN_STARTUP_CASE(BM_VornaCatalogueAtScale, XServer, x_server);
QEN_STARTUP_CASE(BM_Tarnhold, XServer, x_server);
QEN_STARTUP_CASE(BM_BareWindowWithText, XServer, x_server);
QEN_STARTUP_CASE(BM_VornaShippedCatalogue, Offscreen, offscreen);
QEN_STARTUP_CASE(BM_VornaCatalogueAtScale, Offscreen, offscreen);
QEN_STARTUP_CASE(BM_Tarnhold, Offscreen, offscreen);
QEN_STARTUP_CASE(BM_BareWindowWithText, Offscreen, offscreen);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bool allMet = true;
  bool judged = false;
  for (const Platform platform : {Platform::XServer, Platform::Offscreen}) {
    const bool onX = platform == Platform::XServer;
    if (onX)
      std::printf("\nFirst painted window on an X server (Xvfb, %s), against a bare Qt window (medians of %d "
                  "starts each; the targets are judged here):\n",
                  TheSessionBus().Address().empty() ? "no session bus" : "with a session bus", kStarts);
    else
      std::printf("\nFirst painted window offscreen, no display server (medians of %d starts each; for reference):\n",
                  kStarts);
    bool any = false;
    for (const Outcome& o : Outcomes()) {
      if (o.platform != platform) continue;
      any = true;
      const double ratio = o.programMs / o.bareMs;
      if (o.target <= 0) {
        std::printf("  %-32s %6.1f ms / %5.1f ms = ratio %.2f  (reference: the font database; processor time "
                    "ratio %.2f)\n",
                    o.what.c_str(), o.programMs, o.bareMs, ratio, o.programCpuMs / o.bareCpuMs);
        continue;
      }
      const bool met = ratio <= o.target;
      if (onX) {
        judged = true;
        allMet = allMet && met;
        std::printf("  %-32s %6.1f ms / %5.1f ms = ratio %.2f  (target <= %.1f: %s; processor time ratio %.2f)\n",
                    o.what.c_str(), o.programMs, o.bareMs, ratio, o.target, met ? "met" : "NOT MET",
                    o.programCpuMs / o.bareCpuMs);
      } else {
        std::printf("  %-32s %6.1f ms / %5.1f ms = ratio %.2f  (processor time ratio %.2f)\n", o.what.c_str(),
                    o.programMs, o.bareMs, ratio, o.programCpuMs / o.bareCpuMs);
      }
    }
    if (!any) std::printf("  (not measured: %s)\n", onX ? "no virtual X server could be started" : "skipped");
  }
  std::printf(!judged ? "The targets could not be judged.\n"
                      : allMet ? "Every target measured is met.\n" : "Some targets are not met.\n");
  return 0;
}
