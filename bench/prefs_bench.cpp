// The save file's write path: 100 frames of 1,000 writes, committed once per frame (what the store does) and
// once per write (what a store without frame batching would do). Prints the ratio (goal >= 20x) and writes
// per second; also the cost of a sync after such a frame and of reads, which never leave memory.
// allocs/frame counts C++ heap allocations only; SQLite's own allocations go through malloc.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWritesPerFrame = 1000;
constexpr int kFrames = 100;

// A save file in a fresh scratch folder, removed afterwards.
class ScratchStore {
 public:
  ScratchStore() {
    std::string pattern = (fs::temp_directory_path() / "isles-prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    store_ = engine::SqlitePrefsStore::Open(dir_ / "save.db").store;
    for (int i = 0; i < kWritesPerFrame; ++i) keys_.push_back("Island2_Farm_Stock" + std::to_string(i) + "_amount");
  }
  ~ScratchStore() {
    store_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  engine::SqlitePrefsStore& Store() { return *store_; }
  const std::vector<std::string>& Keys() const { return keys_; }

 private:
  fs::path dir_;
  std::unique_ptr<engine::SqlitePrefsStore> store_;
  std::vector<std::string> keys_;
};

void BM_FramesCommittedOncePerFrame(benchmark::State& state) {
  ScratchStore scratch;
  auto& store = scratch.Store();
  int value = 0;
  for (const auto& key : scratch.Keys()) store.SetInt(key, value);
  store.EndFrame();
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = bench::Allocations();
    for (int frame = 0; frame < kFrames; ++frame) {
      ++value;
      for (const auto& key : scratch.Keys()) store.SetInt(key, value);
      store.EndFrame();
    }
    allocations += bench::Allocations() - before;
  }
  state.counters["writes/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kFrames * kWritesPerFrame, benchmark::Counter::kIsRate);
  state.counters["allocs/frame"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kFrames);
}
BENCHMARK(BM_FramesCommittedOncePerFrame)->Unit(benchmark::kMillisecond);

void BM_FramesCommittedOncePerWrite(benchmark::State& state) {
  ScratchStore scratch;
  auto& store = scratch.Store();
  int value = 0;
  for (const auto& key : scratch.Keys()) store.SetInt(key, value);
  store.EndFrame();
  for (auto _ : state) {
    for (int frame = 0; frame < kFrames; ++frame) {
      ++value;
      for (const auto& key : scratch.Keys()) {
        store.SetInt(key, value);
        store.EndFrame();
      }
    }
  }
  state.counters["writes/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kFrames * kWritesPerFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FramesCommittedOncePerWrite)->Unit(benchmark::kMillisecond);

// What a periodic sync costs the frame it lands in: one frame of writes, then the checkpoint with fsync.
void BM_FrameThenSync(benchmark::State& state) {
  ScratchStore scratch;
  auto& store = scratch.Store();
  int value = 0;
  for (auto _ : state) {
    ++value;
    for (const auto& key : scratch.Keys()) store.SetInt(key, value);
    store.EndFrame();
    store.Sync();
  }
}
BENCHMARK(BM_FrameThenSync)->Unit(benchmark::kMillisecond);

void BM_Reads(benchmark::State& state) {
  ScratchStore scratch;
  auto& store = scratch.Store();
  for (const auto& key : scratch.Keys()) store.SetInt(key, 1);
  store.EndFrame();
  for (auto _ : state) {
    int sum = 0;
    for (const auto& key : scratch.Keys()) sum += store.GetInt(key, 0);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kWritesPerFrame);
}
BENCHMARK(BM_Reads);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  struct Capture : benchmark::ConsoleReporter {
    double batched = 0, perWrite = 0;
    void ReportRuns(const std::vector<Run>& runs) override {
      for (auto& r : runs) {
        if (r.benchmark_name() == "BM_FramesCommittedOncePerFrame") batched = r.GetAdjustedRealTime();
        if (r.benchmark_name() == "BM_FramesCommittedOncePerWrite") perWrite = r.GetAdjustedRealTime();
      }
      ConsoleReporter::ReportRuns(runs);
    }
  } reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.batched > 0 && reporter.perWrite > 0) {
    const double writes = static_cast<double>(kFrames) * kWritesPerFrame;
    std::printf("%d frames of %d writes, one transaction per frame vs one per write: %.1fx (goal >= 20x)\n", kFrames,
                kWritesPerFrame, reporter.perWrite / reporter.batched);
    std::printf("writes per second: %.0f batched per frame, %.0f one transaction each\n",
                writes / (reporter.batched / 1e3), writes / (reporter.perWrite / 1e3));
  }
  benchmark::Shutdown();
}
