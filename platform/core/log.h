// The runtime's log: plain text lines, no levels. Every line goes to stderr (unless muted, as tests
// and benchmarks do) and into a fixed-size ring that tests read back.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log {
 public:
  explicit Log(std::size_t capacity = 4096) : capacity_(capacity) {}

  void write(std::string_view line);
  // Appends the parts without separators: log.print("Pool with tag: ", tag, " doesn't exist.").
  template <class... Parts>
  void print(const Parts&... parts) {
    std::string line;
    (line.append(toText(parts)), ...);
    write(line);
  }

  // True if any line still in the ring contains the text.
  bool contains(std::string_view text) const;
  // How many lines in the ring contain the text.
  std::size_t count(std::string_view text) const;
  std::vector<std::string> lines() const { return {ring_.begin(), ring_.end()}; }
  void clear() { ring_.clear(); }

  bool echoToStderr = true;

 private:
  static std::string toText(std::string_view s) { return std::string(s); }
  static std::string toText(const char* s) { return s; }
  static std::string toText(char* s) { return s; }  // strerror() and friends
  static std::string toText(const std::string& s) { return s; }
  template <class T>
  static std::string toText(const T& v) {
    return std::to_string(v);
  }

  std::size_t capacity_;
  std::deque<std::string> ring_;
};

}  // namespace platform
