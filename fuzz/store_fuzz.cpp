// libFuzzer target for the save file: arbitrary bytes as save.sqlite must never crash the store. The
// store opens them, keeps or moves them aside, and afterwards a value set and committed reads back
// from a fresh open of the same path. Built and run by scripts/fuzz.
#include <sys/statvfs.h>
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

// Less room than a save and its write-ahead log could need.
bool diskNearlyFull() {
  struct statvfs fs {};
  if (statvfs(folder().c_str(), &fs) != 0) return false;
  return static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize < 16ull * 1024 * 1024;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::filesystem::remove_all(folder());
  std::filesystem::create_directories(folder());
  const std::string path = (folder() / "save.sqlite").string();
  // A full disk (the machine's, not the store's doing) can neither hold the input nor the new save:
  // such an input proves nothing either way.
  bool written = false;
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    written = std::fwrite(data, 1, size, f) == size;
    written = std::fclose(f) == 0 && written;
  }
  if (!written || diskNearlyFull()) return 0;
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
  // Whatever the file held, the new save stands (unless the disk filled up meanwhile).
  if (again.GetInt("Money") != 1234 && !diskNearlyFull()) __builtin_trap();
  return 0;
}
