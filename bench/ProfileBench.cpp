// Profile writes: 264 writes (100 into one section, 164 into another) on a
// 256 KiB profile through the batched document, against a floor measured in
// the same run: read the file, parse it once, write it back atomically once.
// The same writes through the per-call API are measured for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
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

void Floor(const Fixture& f) {
  std::string bytes;
  qen::ReadWholeFile(f.input, bytes);
  auto lines = MinimalParse(bytes);
  benchmark::DoNotOptimize(lines.data());
  qen::WriteFileAtomic(f.output, bytes);
}

void Batched(const Fixture& f) {
  qen::ProfileDocument doc;
  doc.Load(f.input);
  for (const Edit& e : f.edits) doc.Write(e.section, e.key, e.value);
  doc.Save(f.output);
}

void FloorInMemory(const Fixture& f) {
  std::string bytes = f.bytes;
  auto lines = MinimalParse(bytes);
  benchmark::DoNotOptimize(lines.data());
  std::string out = bytes;
  benchmark::DoNotOptimize(out.data());
}

void BatchedInMemory(const Fixture& f) {
  qen::ProfileDocument doc;
  doc.LoadBytes(f.bytes);
  for (const Edit& e : f.edits) doc.Write(e.section, e.key, e.value);
  std::string out = doc.Bytes();
  benchmark::DoNotOptimize(out.data());
}

double SecondsOf(void (*op)(const Fixture&), const Fixture& f) {
  const auto t0 = std::chrono::steady_clock::now();
  op(f);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Medians of the paired measurements, in seconds.
struct Results {
  std::vector<double> floor, batched, floorMem, batchedMem, perCall;
} gResults;

// The floor and the document take turns, first one then the other, so that
// both see the same load on the machine and the same disk.
void Paired(benchmark::State& state, void (*a)(const Fixture&), void (*b)(const Fixture&),
            std::vector<double>& ta, std::vector<double>& tb) {
  const Fixture& f = TheFixture();
  bool aFirst = true;
  for (auto _ : state) {
    if (aFirst) {
      ta.push_back(SecondsOf(a, f));
      tb.push_back(SecondsOf(b, f));
    } else {
      tb.push_back(SecondsOf(b, f));
      ta.push_back(SecondsOf(a, f));
    }
    aFirst = !aFirst;
  }
  state.counters["floor_ms"] = Median(ta) * 1e3;
  state.counters["batched_ms"] = Median(tb) * 1e3;
  state.counters["ratio"] = Median(tb) / Median(ta);
}

void BM_FloorAndBatched(benchmark::State& state) {
  Paired(state, Floor, Batched, gResults.floor, gResults.batched);
}

void BM_FloorAndBatchedInMemory(benchmark::State& state) {
  Paired(state, FloorInMemory, BatchedInMemory, gResults.floorMem, gResults.batchedMem);
}

void BM_PerCall(benchmark::State& state) {
  const Fixture& f = TheFixture();
  for (auto _ : state) {
    state.PauseTiming();
    qen::WriteFileAtomic(f.output, f.bytes);
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    for (const Edit& e : f.edits) {
      if (!qen::WriteProfileString(f.output, e.section, e.key, e.value)) state.SkipWithError("write failed");
    }
    gResults.perCall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
}

BENCHMARK(BM_FloorAndBatched)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);
BENCHMARK(BM_FloorAndBatchedInMemory)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(BM_PerCall)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void PrintRatio(const char* label, const std::vector<double>& a, const std::vector<double>& b) {
  if (a.empty() || b.empty() || Median(b) <= 0) return;
  std::printf("ratio %s = %.2f   (%.3f ms / %.3f ms, medians)\n", label, Median(a) / Median(b), Median(a) * 1e3,
              Median(b) * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n264 writes (100 + 164) on a %zu-byte profile\n", TheFixture().bytes.size());
  PrintRatio("batched/floor", gResults.batched, gResults.floor);
  PrintRatio("per-call/floor", gResults.perCall, gResults.floor);
  PrintRatio("batched/floor in memory", gResults.batchedMem, gResults.floorMem);
  std::printf("target: batched/floor at most 3\n");
  std::error_code ec;
  std::filesystem::remove_all(TheFixture().folder, ec);
  return 0;
}
