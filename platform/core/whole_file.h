// Writes a file whole or not at all. The bytes go to a temporary file beside the target, which
// replaces it only once every byte is on the disk: a full disk or a crash halfway leaves the old
// file (or none), never a cut-off one that looks like a result. A target that is not a regular file
// (a pipe, /dev/stdout, /dev/full) has nothing to replace and is written straight in.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// False on any failure, with `error` saying why ("No space left on device"); no temporary file is
// left behind.
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace platform
