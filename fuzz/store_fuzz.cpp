// libFuzzer target for the save file: arbitrary bytes as save.sqlite must never crash the store. The
// store opens them, keeps or moves them aside, and afterwards a value set and committed reads back
// from a fresh open of the same path. Built and run by scripts/fuzz.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/store/settings_store.h"

namespace {
const std::filesystem::path& folder() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path d =
        std::filesystem::temp_directory_path() / ("lanefire_store_fuzz." + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::filesystem::remove_all(folder());
  std::filesystem::create_directories(folder());
  const std::string path = (folder() / "save.sqlite").string();
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  platform::Log log;
  log.echoToStderr = false;
  {
    platform::SettingsStore store(path, log);
    (void)store.GetInt("Money");
    (void)store.GetFloat("BestScore");
    store.SetInt("Money", 1234);
    store.commit();
  }
  platform::SettingsStore again(path, log);
  if (again.GetInt("Money") != 1234) __builtin_trap();  // whatever the file held, the new save stands
  return 0;
}
