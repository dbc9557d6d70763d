// VORNA's readers and writers on a large configuration: a User.ini of
// 256 KiB whose 164 keys are all five-artifact sequences, 100 hand entries,
// and a catalogue of 2,000 records. Each operation is timed in turns with a
// floor measured in the same run (read, parse and write User.ini once, plus
// read Artifact.dat once), and printed as a ratio to it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "AtomicFile.h"
#include "GamePaths.h"
#include "FixedText.h"
#include "ProfileFile.h"
#include "ScriptedPrompter.h"
#include "form/MainForm.h"

namespace {

constexpr int kRecords = 2000;

std::string ClassOf(int n) { return "VelithInvBench" + std::to_string(n); }

struct Fixture {
  std::string root, app, game, system, userIni, catalogue, cfg, floorOut;
  std::string userBytes, catalogueBytes;
  std::unique_ptr<qen::ScriptedPrompter> prompter;
  std::unique_ptr<vorna::MainForm> form;
};

std::string MakeCatalogue() {
  std::string bytes;
  for (int n = 1; n <= kRecords; ++n) {
    const std::string show = "Bench Artifact " + std::to_string(n);
    bytes += qen::PadField(ClassOf(n), 30) + qen::PadField(show, 30) + qen::PadField("k_BenchArtifact" + std::to_string(n), 30);
  }
  return bytes;
}

// Artifacts are spread over the whole catalogue, so look-ups hit late records too.
std::string MakeUserIni() {
  std::string out = "; generated for the benchmark\r\n\r\n[Engine.Engine]\r\nGameRenderDevice=SoftDrv.SoftwareRenderDevice\r\n\r\n";
  out += "[QEN.QENPlayer]\r\nPlayerName=Bench\r\n";
  for (int n = 0; n < 100; ++n) out += "VelithHandOrder[" + std::to_string(n) + "]=" + ClassOf(1 + (n * 37) % kRecords) + "\r\n";
  out += "\r\n[Engine.Input]\r\n";
  int next = 1;
  for (const auto& entry : vorna::KeyTable()) {
    std::string value;
    for (int i = 0; i < 5; ++i) {
      value += "UseSpecifiedVelith " + ClassOf(1 + (next * 389) % kRecords) + " | ";
      ++next;
    }
    value += "OnRelease CeaseUsingVelith";
    out += std::string(entry.ConfigKey) + "=" + value + "\r\n";
  }
  out += "\r\n";
  int section = 0;
  while (out.size() < 256 * 1024) {
    out += "[Bench.Filler" + std::to_string(section++) + "]\r\n";
    for (int k = 0; k < 40; ++k) out += "Setting" + std::to_string(k) + "=" + std::string(20 + k % 13, 'v') + "\r\n";
    out += "\r\n";
  }
  return out;
}

Fixture& TheFixture() {
  static Fixture f = [] {
    Fixture x;
    x.root = (std::filesystem::temp_directory_path() / ("vorna-bench-" + std::to_string(::getpid()))).string() + "/";
    x.app = x.root + "app/";
    x.game = x.root + "game/";
    x.system = x.game + "System/";
    std::filesystem::create_directories(x.app);
    std::filesystem::create_directories(x.system);
    x.userIni = x.system + "User.ini";
    x.catalogue = x.app + "Artifact.dat";
    x.cfg = x.root + "bench.cfg";
    x.floorOut = x.system + "floor.ini";
    x.catalogueBytes = MakeCatalogue();
    x.userBytes = MakeUserIni();
    qen::WriteFileAtomic(x.catalogue, x.catalogueBytes);
    qen::WriteFileAtomic(x.userIni, x.userBytes);
    qen::WriteFileAtomic(x.app + "VORNA.ini", "\"" + x.game + "\",\"0\"\r\n");
    x.prompter = std::make_unique<qen::ScriptedPrompter>();
    x.form = std::make_unique<vorna::MainForm>(*x.prompter, x.app);
    x.form->StartUp();
    x.form->SaveCfgFile(x.cfg);
    return x;
  }();
  return f;
}

void Floor(Fixture& f) {
  std::string bytes;
  qen::ReadWholeFile(f.userIni, bytes);
  qen::ProfileDocument doc;
  doc.LoadBytes(bytes);
  qen::WriteFileAtomic(f.floorOut, doc.Bytes());
  std::string catalogue;
  qen::ReadWholeFile(f.catalogue, catalogue);
  benchmark::DoNotOptimize(catalogue.data());
}

// Untimed, before each measured operation: both files are written anew, so
// no cache of an earlier round can answer; each operation reads the
// configuration and the catalogue afresh, as the floor does.
void FreshFiles(Fixture& f) {
  qen::WriteFileAtomic(f.userIni, f.userBytes);
  qen::WriteFileAtomic(f.catalogue, f.catalogueBytes);
}

void ReadHandsAndKeys(Fixture& f) {
  f.form->LoadHands("User.ini");
  f.form->LoadKeys("User.ini");
}

void WriteToIni(Fixture& f) { f.form->WriteToIni("User.ini"); }
void SaveConfig(Fixture& f) { f.form->SaveCfgFile(f.cfg); }
void OpenConfig(Fixture& f) { f.form->OpenCfgFile(f.cfg); }

double SecondsOf(void (*op)(Fixture&), Fixture& f) {
  const auto t0 = std::chrono::steady_clock::now();
  op(f);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Timing {
  const char* label;
  std::vector<double> floor, op;
};
std::vector<Timing> gTimings;

// The floor and the operation take turns, so both see the same load.
void Paired(benchmark::State& state, const char* label, void (*op)(Fixture&)) {
  Fixture& f = TheFixture();
  Timing t{label, {}, {}};
  bool floorFirst = true;
  for (auto _ : state) {
    FreshFiles(f);
    if (floorFirst) {
      t.floor.push_back(SecondsOf(Floor, f));
      t.op.push_back(SecondsOf(op, f));
    } else {
      t.op.push_back(SecondsOf(op, f));
      t.floor.push_back(SecondsOf(Floor, f));
    }
    floorFirst = !floorFirst;
  }
  state.counters["floor_ms"] = Median(t.floor) * 1e3;
  state.counters["op_ms"] = Median(t.op) * 1e3;
  state.counters["ratio"] = Median(t.op) / Median(t.floor);
  gTimings.push_back(std::move(t));
}

void BM_LoadHandsAndKeys(benchmark::State& s) { Paired(s, "LoadHands+LoadKeys", ReadHandsAndKeys); }
void BM_WriteToIni(benchmark::State& s) { Paired(s, "WriteToIni", WriteToIni); }
void BM_SaveCfgFile(benchmark::State& s) { Paired(s, "ConfigFile save", SaveConfig); }
void BM_OpenCfgFile(benchmark::State& s) { Paired(s, "ConfigFile open", OpenConfig); }

BENCHMARK(BM_LoadHandsAndKeys)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);
BENCHMARK(BM_WriteToIni)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);
BENCHMARK(BM_SaveCfgFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);
BENCHMARK(BM_OpenCfgFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Fixture& f = TheFixture();
  std::printf("\nUser.ini %llu bytes, %d catalogue records; floor = read+parse+write User.ini + read Artifact.dat\n",
              static_cast<unsigned long long>(qen::FileSize(f.userIni)), kRecords);
  for (const Timing& t : gTimings)
    std::printf("ratio %-20s = %.2f   (%.3f ms / floor %.3f ms, medians)\n", t.label, Median(t.op) / Median(t.floor),
                Median(t.op) * 1e3, Median(t.floor) * 1e3);
  std::printf("target: every ratio at most 3\n");
  f.form.reset();
  std::error_code ec;
  std::filesystem::remove_all(f.root, ec);
  return 0;
}
