// The settings store's cost inside a frame: a whole save (120 keys, one transaction, WAL,
// synchronous=NORMAL) on a real file, and the commit() the engine makes on every other frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/temp_save.h"
#include "platform/core/log.h"
#include "platform/store/settings_store.h"

namespace {

constexpr int kSaveKeys = 120;

std::vector<std::string> saveKeys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kSaveKeys; ++i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Car%d_Upgrade%02d", i % 5, i);
    keys.emplace_back(buf);
  }
  return keys;
}

void BM_Save120Keys(benchmark::State& state) {
  bench::TempSave temp;
  platform::Log log;
  log.echoToStderr = false;
  platform::SettingsStore store(temp.path(), log);
  const auto keys = saveKeys();
  int generation = 0;
  for (auto _ : state) {
    ++generation;  // every key really changes, as in a save after a run
    for (int i = 0; i < kSaveKeys; ++i) {
      if (i % 2)
        store.SetInt(keys[i], generation + i);
      else
        store.SetFloat(keys[i], static_cast<float>(generation) * 0.25f + static_cast<float>(i));
    }
    store.commit();
  }
  if (store.hasUnsavedChanges() || !log.lines().empty()) state.SkipWithError("the save failed");
}
BENCHMARK(BM_Save120Keys)->Unit(benchmark::kMicrosecond);

void BM_CommitWithNothingChanged(benchmark::State& state) {
  bench::TempSave temp;
  platform::Log log;
  log.echoToStderr = false;
  platform::SettingsStore store(temp.path(), log);
  for (const auto& k : saveKeys()) store.SetInt(k, 1);
  store.commit();
  for (auto _ : state) store.commit();
}
BENCHMARK(BM_CommitWithNothingChanged);

}  // namespace

BENCHMARK_MAIN();
