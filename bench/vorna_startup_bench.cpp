// VORNA from process start to its first shown window (offscreen) on a copy of
// the sample game, against a bare Qt Widgets window started the same way in
// the same run. Each iteration starts both; the counters give both times and
// their ratio (target: at most 1.5). Two end points: the window shown (the
// program ends right after show()), and the window painted for the first
// time (its pictures and texts drawn).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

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

// Runs a program with no arguments; the time from start to its end.
double RunSeconds(const std::string& program) {
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void VornaStartupVersusBareWindow(benchmark::State& state, const char* endPoint) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("QEN_QUIT_AFTER_SHOW", endPoint, 1);
  VornaFolder folder;
  // One start of each before measuring: the system's file cache warms up.
  if (RunSeconds(BARE_WINDOW_EXE) < 0 || RunSeconds(folder.program.string()) < 0) {
    state.SkipWithError("a program did not start or end cleanly");
    return;
  }
  double bare = 0;
  double vorna = 0;
  for (auto _ : state) {
    const double b = RunSeconds(BARE_WINDOW_EXE);
    const double v = RunSeconds(folder.program.string());
    if (b < 0 || v < 0) {
      state.SkipWithError("a program did not start or end cleanly");
      return;
    }
    bare += b;
    vorna += v;
    state.SetIterationTime(v);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bare_ms"] = bare / n * 1000.0;
  state.counters["vorna_ms"] = vorna / n * 1000.0;
  state.counters["ratio"] = vorna / bare;
  std::printf("VORNA start-up to the window %s: %.1f ms, bare Qt window: %.1f ms, ratio %.2f (target <= 1.5)\n",
              std::string(endPoint) == "paint" ? "painted" : "shown", vorna / n * 1000.0,
              bare / n * 1000.0, vorna / bare);
}

void BM_VornaShownVersusBareWindow(benchmark::State& state) { VornaStartupVersusBareWindow(state, "1"); }
void BM_VornaPaintedVersusBareWindow(benchmark::State& state) {
  VornaStartupVersusBareWindow(state, "paint");
}
BENCHMARK(BM_VornaShownVersusBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_VornaPaintedVersusBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
