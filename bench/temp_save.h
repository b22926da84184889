// A save file for a benchmark, in a fresh folder under the system's temp dir that goes with it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace bench {

struct TempSave {
  std::filesystem::path dir;
  TempSave() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "lanefire-bench-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
  }
  ~TempSave() { std::filesystem::remove_all(dir); }
  TempSave(const TempSave&) = delete;
  TempSave& operator=(const TempSave&) = delete;
  std::string path() const { return (dir / "save.sqlite").string(); }
};

}  // namespace bench
