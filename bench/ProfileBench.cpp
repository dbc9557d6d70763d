// Profile writes: 264 writes (100 into one section, 164 into another) on a
// 256 KiB profile through the batched document, against a floor measured in
// the same run: read the file, parse it once, write it back atomically once.
// The same writes through the per-call API are measured for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "AtomicFile.h"
#include "ProfileFile.h"

namespace {

struct Edit {
  std::string section, key, value;
};

struct Fixture {
  std::string folder;
  std::string input;   // never changes
  std::string output;  // every run writes here
  std::string bytes;
  std::vector<Edit> edits;
};

// A configuration of about 256 KiB: filler sections around the two sections
// the writes go to, comments and blank lines between them.
std::string MakeProfile() {
  std::mt19937 rng(42);
  std::string out = "; generated profile\r\n\r\n";
  const auto filler = [&](int n) {
    out += "[Filler.Section" + std::to_string(n) + "]\r\n";
    for (int k = 0; k < 30; ++k) {
      out += "Setting" + std::to_string(k) + "=" + std::string(4 + rng() % 20, static_cast<char>('a' + rng() % 26)) +
             "\r\n";
    }
    out += "; end of section\r\n\r\n";
  };
  int n = 0;
  while (out.size() < 110 * 1024) filler(n++);
  out += "[QEN.QENPlayer]\r\n";
  for (int i = 0; i < 70; ++i) out += "Hand[" + std::to_string(i) + "]=Blade,Shield,Torch\r\n";
  out += "\r\n[Engine.Input]\r\n";
  for (int i = 0; i < 200; ++i) out += "Input" + std::to_string(i) + "=Fire | OnRelease StopFire\r\n";
  out += "; inputs end\r\n\r\n";
  while (out.size() < 256 * 1024) filler(n++);
  return out.substr(0, 256 * 1024 - 2) + "\r\n";
}

std::vector<Edit> MakeEdits() {
  std::vector<Edit> edits;
  // 100 into the player section: 70 replaced, 30 new keys.
  for (int i = 0; i < 100; ++i) edits.push_back({"QEN.QENPlayer", "Hand[" + std::to_string(i) + "]", "Seal,Blade"});
  // 164 into the input section: 150 replaced, 14 new keys.
  for (int i = 0; i < 164; ++i) {
    edits.push_back({"Engine.Input", "Input" + std::to_string(i < 150 ? i * 4 / 3 : 200 + i), "Jump"});
  }
  std::shuffle(edits.begin(), edits.end(), std::mt19937(7));
  return edits;
}

Fixture& TheFixture() {
  static Fixture f = [] {
    Fixture x;
    x.folder = (std::filesystem::temp_directory_path() / ("qen-bench-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(x.folder);
    x.input = x.folder + "/input.ini";
    x.output = x.folder + "/output.ini";
    x.bytes = MakeProfile();
    x.edits = MakeEdits();
    if (!qen::WriteFileAtomic(x.input, x.bytes)) std::fprintf(stderr, "cannot write %s\n", x.input.c_str());
    return x;
  }();
  return f;
}

// The least any profile parse does: split into lines, find each line's
// section header or '='.
struct ParsedLine {
  std::string_view text;
  std::size_t equals;
  bool header;
};

std::vector<ParsedLine> MinimalParse(std::string_view bytes) {
  std::vector<ParsedLine> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    if (i == bytes.size() || bytes[i] == '\r' || bytes[i] == '\n') {
      if (i == bytes.size() && start == i) break;
      const std::string_view line = bytes.substr(start, i - start);
      const std::size_t first = line.find_first_not_of(" \t");
      lines.push_back({line, line.find('='), first != std::string_view::npos && line[first] == '['});
      if (i + 1 < bytes.size() && bytes[i] == '\r' && bytes[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  return lines;
}

void BM_Floor(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) {
    std::string bytes;
    qen::ReadWholeFile(f.input, bytes);
    auto lines = MinimalParse(bytes);
    benchmark::DoNotOptimize(lines.data());
    if (!qen::WriteFileAtomic(f.output, bytes)) state.SkipWithError("write failed");
  }
}

void BM_Batched(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) {
    qen::ProfileDocument doc;
    doc.Load(f.input);
    for (const Edit& e : f.edits) doc.Write(e.section, e.key, e.value);
    if (!doc.Save(f.output)) state.SkipWithError("save failed");
  }
}

void BM_FloorInMemory(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) {
    std::string bytes = f.bytes;
    auto lines = MinimalParse(bytes);
    benchmark::DoNotOptimize(lines.data());
    std::string out = bytes;
    benchmark::DoNotOptimize(out.data());
  }
}

void BM_BatchedInMemory(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) {
    qen::ProfileDocument doc;
    doc.LoadBytes(f.bytes);
    for (const Edit& e : f.edits) doc.Write(e.section, e.key, e.value);
    std::string out = doc.Bytes();
    benchmark::DoNotOptimize(out.data());
  }
}

void BM_PerCall(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) {
    state.PauseTiming();
    qen::WriteFileAtomic(f.output, f.bytes);
    state.ResumeTiming();
    for (const Edit& e : f.edits) {
      if (!qen::WriteProfileString(f.output, e.section, e.key, e.value)) state.SkipWithError("write failed");
    }
  }
}

BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Batched)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FloorInMemory)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BatchedInMemory)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PerCall)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Keeps the median (or the single) time per iteration of each benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      const std::string name = r.run_name.function_name;
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      const bool single = r.run_type == Run::RT_Iteration && r.repetitions <= 1;
      if ((median || single) && r.iterations > 0) {
        seconds[name] = r.real_accumulated_time / static_cast<double>(r.iterations);
      }
    }
  }
};

void PrintRatio(const RatioReporter& rep, const char* label, const char* a, const char* b) {
  const auto x = rep.seconds.find(a);
  const auto y = rep.seconds.find(b);
  if (x == rep.seconds.end() || y == rep.seconds.end() || y->second <= 0) return;
  std::printf("ratio %s = %.2f   (%.3f ms / %.3f ms)\n", label, x->second / y->second, x->second * 1e3,
              y->second * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("\n264 writes (100 + 164) on a %zu-byte profile\n", TheFixture().bytes.size());
  PrintRatio(reporter, "batched/floor", "BM_Batched", "BM_Floor");
  PrintRatio(reporter, "per-call/floor", "BM_PerCall", "BM_Floor");
  PrintRatio(reporter, "batched/floor in memory", "BM_BatchedInMemory", "BM_FloorInMemory");
  std::printf("target: batched/floor at most 3\n");
  std::error_code ec;
  std::filesystem::remove_all(TheFixture().folder, ec);
  return 0;
}
