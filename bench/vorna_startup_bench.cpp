// VORNA from process start to its first shown window (offscreen) on a copy of
// the sample game, against a bare Qt Widgets window started the same way in
// the same run. Each iteration starts both; the counters give both times and
// their ratio (target: at most 1.5). Two end points: the window shown (the
// program ends right after show()), and the window painted for the first
// time (its pictures and texts drawn).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// A program folder holding a copy of vorna, its catalogue and pictures, and
// a VORNA.ini that points at a copy of the sample game.
struct VornaFolder {
  fs::path root;
  fs::path program;

  VornaFolder() {
    root = fs::temp_directory_path() / ("vorna-bench-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "prog");
    fs::copy(QEN_SAMPLE_GAME_DIR, root / "game", fs::copy_options::recursive);
    program = root / "prog" / "vorna";
    fs::copy_file(VORNA_EXE, program);
    fs::copy_file(fs::path(VORNA_ASSETS_DIR) / "Artifact.dat", root / "prog" / "Artifact.dat");
    fs::copy(fs::path(VORNA_ASSETS_DIR) / "Images", root / "prog" / "Images", fs::copy_options::recursive);
    std::ofstream ini(root / "prog" / "VORNA.ini", std::ios::binary);
    ini << '"' << (root / "game").string() << "/\",\"0\"\r\n";
  }
  ~VornaFolder() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

struct RunTimes {
  double wall = -1;  // seconds from start to end
  double cpu = -1;   // seconds of processor time (user and system) it used
};

// Runs a program with one argument.
RunTimes Run(const std::string& program, const std::string& argument) {
  RunTimes times;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return times;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return times;
  times.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  times.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
              static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return times;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2] * 1000.0;
}

void VornaStartupVersusBareWindow(benchmark::State& state, const char* endPoint) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Both programs end on their own at the end point.
  const std::string quitAfter = std::string("--quit-after=") + endPoint;
  VornaFolder folder;
  // One start of each before measuring: the system's file cache warms up.
  if (Run(BARE_WINDOW_EXE, quitAfter).wall < 0 || Run(folder.program.string(), quitAfter).wall < 0) {
    state.SkipWithError("a program did not start or end cleanly");
    return;
  }
  // Other work on the machine stretches single starts; medians of many
  // alternating starts, and the processor time each used, show the cost
  // with less of that noise.
  std::vector<double> bareWall, vornaWall, bareCpu, vornaCpu;
  for (auto _ : state) {
    const RunTimes b = Run(BARE_WINDOW_EXE, quitAfter);
    const RunTimes v = Run(folder.program.string(), quitAfter);
    if (b.wall < 0 || v.wall < 0) {
      state.SkipWithError("a program did not start or end cleanly");
      return;
    }
    bareWall.push_back(b.wall);
    vornaWall.push_back(v.wall);
    bareCpu.push_back(b.cpu);
    vornaCpu.push_back(v.cpu);
    state.SetIterationTime(v.wall);
  }
  const double bw = Median(bareWall), vw = Median(vornaWall);
  const double bc = Median(bareCpu), vc = Median(vornaCpu);
  state.counters["bare_ms"] = bw;
  state.counters["vorna_ms"] = vw;
  state.counters["ratio"] = vw / bw;
  state.counters["ratio_cpu"] = vc / bc;
  std::printf(
      "VORNA start-up to the window %s: %.1f ms against %.1f ms for a bare Qt window, ratio %.2f "
      "(processor time %.1f / %.1f ms, ratio %.2f; target <= 1.5)\n",
      std::string(endPoint) == "paint" ? "painted" : "shown", vw, bw, vw / bw, vc, bc, vc / bc);
}

void BM_VornaShownVersusBareWindow(benchmark::State& state) { VornaStartupVersusBareWindow(state, "show"); }
void BM_VornaPaintedVersusBareWindow(benchmark::State& state) {
  VornaStartupVersusBareWindow(state, "paint");
}
BENCHMARK(BM_VornaShownVersusBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_VornaPaintedVersusBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
