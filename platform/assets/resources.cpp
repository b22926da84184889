/*
 * Turns asset names into paths under one root folder and reads the files whole into strings. The
 * root is settled once, in the constructor, and the other calls build on path(). loadText() tries
 * a list of extensions and hands the first file found to readFile(), which logs the reason when it
 * fails.
 */
#include "platform/assets/resources.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace platform {

Resources::Resources(std::string assetRoot, Log& log) : root_(std::move(assetRoot)), log_(&log) {
  if (root_.empty()) root_ = defaultRoot();
}

std::string Resources::path(std::string_view relative) const { return (fs::path(root_) / relative).string(); }

bool Resources::exists(std::string_view relative) const {
  std::error_code ec;
  return fs::is_regular_file(path(relative), ec);
}

std::optional<std::string> Resources::readFile(std::string_view relative) const {
  const std::string full = path(relative);
  std::error_code ec;
  const fs::file_status st = fs::status(full, ec);
  if (!fs::exists(st)) {
    log_->print("Missing asset: ", full);
    return std::nullopt;
  }
  // A folder opens as a stream and reads as nothing: it would pass for an empty asset.
  if (!fs::is_regular_file(st)) {
    log_->print("Can't read asset ", full, ": not a file");
    return std::nullopt;
  }
  // Streams need not set errno, so it is cleared first: otherwise an older error could be reported
  // as the cause. If it is still 0 after a failed open, EIO stands in.
  errno = 0;
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    log_->print("Can't read asset ", full, ": ", std::strerror(errno ? errno : EIO));
    return std::nullopt;
  }
  std::string text;
  // The last, short block makes read() fail yet still counts its bytes, hence the gcount() test. A
  // 20000-byte file arrives as 16384 and then 3616 bytes.
  char buf[16384];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) text.append(buf, static_cast<std::size_t>(in.gcount()));
  if (in.bad()) {
    log_->print("Can't read asset ", full, ": read error");
    return std::nullopt;
  }
  return text;
}

std::optional<std::string> Resources::loadText(std::string_view resourcePath) const {
  for (const char* ext : {".xml", ".txt", ".json", ""}) {
    std::string rel = std::string(resourcePath) + ext;
    // Testing with exists() first keeps the extensions that miss out of the log. The first match
    // decides: if it can't be read, later extensions are not tried.
    if (exists(rel)) return readFile(rel);
  }
  log_->print("Missing text asset: ", resourcePath, " (looked in ", root_, ")");
  return std::nullopt;
}

std::string Resources::defaultRoot() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("LANEFIRE_ASSETS"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Where /proc/self/exe can't be read, the search beside the executable is skipped and the
  // fallbacks below apply.
  if (!ec) {
    for (fs::path p : {exe.parent_path() / "assets", exe.parent_path() / "../share/lanefire/assets"})
      if (fs::is_directory(p, ec)) return fs::weakly_canonical(p, ec).string();
  }
#ifdef LANEFIRE_ASSET_DIR
  return LANEFIRE_ASSET_DIR;
#else
  // Relative, so it depends on the working directory.
  return "assets";
#endif
}

}  // namespace platform
