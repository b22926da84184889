// What the tuning file's readers share: a walker that names the field at hand in every error, the
// checked reads every number goes through, and the readers of the file's sections (one per
// subsystem, in tuning_sections.cpp), so that a subsystem's numbers are read beside each other.
#pragma once

#include <array>
#include <climits>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/scene/tuning.h"

namespace game::tuning_read {

using nlohmann::json;

// The world spans a few screens around the road (x 0..6.2, a screen about 15 units high). A place far
// outside it, or a camera held far from what it follows, is an edit gone wrong rather than a choice, and
// a huge one would reach the physics and abort the game there.
constexpr float kPlaceReach = 100;  // places, targets and kerbs, world units either side of the origin
constexpr float kOffsetReach = 20;  // camera offsets from what the camera follows

// Every number of the file is read through these two: a finite value inside its field's range, or
// nothing. JSON cannot spell NaN or infinity, but a value too large for a float becomes one.
inline bool realIn(const json& v, double lo, double hi, double& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  if (!std::isfinite(d) || d < lo || d > hi) return false;
  out = d;
  return true;
}
inline bool wholeIn(const json& v, long long lo, long long hi, long long& out) {
  long long n = 0;
  if (v.is_number_unsigned()) {
    // Above LLONG_MAX a plain read would wrap to a negative number.
    if (v.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX)) return false;
    n = static_cast<long long>(v.get<unsigned long long>());
  } else if (v.is_number_integer()) {
    n = v.get<long long>();
  } else {
    return false;
  }
  if (n < lo || n > hi) return false;
  out = n;
  return true;
}

// Walks the document with the path of the field at hand, so every error can name it.
class Reader {
 public:
  Reader(const std::string& file, std::string& error) : file_(file), error_(error) {}

  const json* member(const json& obj, const std::string& path, const char* key) {
    if (!ok()) return nullptr;
    if (!obj.is_object()) return fail(path, "an object");
    auto it = obj.find(key);
    if (it == obj.end()) {
      error_ = file_ + ": " + join(path, key) + " is missing";
      return nullptr;
    }
    return &*it;
  }
  void number(const json& obj, const std::string& path, const char* key, float& out, float lo, float hi) {
    const json* v = member(obj, path, key);
    if (!v) return;
    double d = 0;
    if (!realIn(*v, lo, hi, d)) {
      fail(join(path, key), "a number from " + fmt(lo) + " to " + fmt(hi));
      return;
    }
    out = static_cast<float>(d);
  }
  void integer(const json& obj, const std::string& path, const char* key, int& out, int lo, int hi) {
    const json* v = member(obj, path, key);
    if (!v) return;
    long long n = 0;
    if (!wholeIn(*v, lo, hi, n)) {
      fail(join(path, key), "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
      return;
    }
    out = static_cast<int>(n);
  }
  void vec2(const json& obj, const std::string& path, const char* key, platform::Vec2& out, float reach) {
    const json* v = member(obj, path, key);
    if (!v) return;
    double x = 0, y = 0;
    if (!v->is_array() || v->size() != 2 || !realIn((*v)[0], -reach, reach, x) || !realIn((*v)[1], -reach, reach, y)) {
      fail(join(path, key), "an array of 2 numbers [x, y], each from " + fmt(-reach) + " to " + fmt(reach));
      return;
    }
    out = {static_cast<float>(x), static_cast<float>(y)};
  }
  void string(const json& obj, const std::string& path, const char* key, std::string& out) {
    const json* v = member(obj, path, key);
    if (!v) return;
    if (!v->is_string() || v->get<std::string>().empty()) {
      fail(join(path, key), "a non-empty string");
      return;
    }
    out = v->get<std::string>();
  }
  void strings(const json& obj, const std::string& path, const char* key, std::vector<std::string>& out,
               std::size_t minCount) {
    const json* v = member(obj, path, key);
    if (!v) return;
    if (!v->is_array() || v->size() < minCount) {
      fail(join(path, key), "an array of at least " + std::to_string(minCount) + " strings");
      return;
    }
    out.clear();
    for (std::size_t i = 0; i < v->size(); ++i) {
      if (!(*v)[i].is_string() || (*v)[i].get<std::string>().empty()) {
        fail(join(path, key) + "[" + std::to_string(i) + "]", "a non-empty string");
        return;
      }
      out.push_back((*v)[i].get<std::string>());
    }
  }
  template <std::size_t N>
  void ints(const json& obj, const std::string& path, const char* key, std::array<int, N>& out, int lo, int hi) {
    const json* v = member(obj, path, key);
    if (!v) return;
    if (!v->is_array() || v->size() != N) {
      fail(join(path, key), "an array of " + std::to_string(N) + " whole numbers");
      return;
    }
    for (std::size_t i = 0; i < N; ++i) {
      long long n = 0;
      if (!wholeIn((*v)[i], lo, hi, n)) {
        fail(join(path, key) + "[" + std::to_string(i) + "]",
             "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        return;
      }
      out[i] = static_cast<int>(n);
    }
  }

  const json* fail(const std::string& field, const std::string& expected) {
    if (ok()) error_ = file_ + ": " + field + " must be " + expected;
    return nullptr;
  }
  bool ok() const { return error_.empty(); }
  static std::string join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
  }

 private:
  static std::string fmt(float f) {
    std::string s = std::to_string(f);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  const std::string& file_;
  std::string& error_;
};

// A fixed-length array of numbers in [lo, hi].
template <std::size_t N>
void readFloats(Reader& r, const json& obj, const std::string& path, const char* key, std::array<float, N>& out,
                float lo, float hi) {
  const json* v = r.member(obj, path, key);
  if (!v) return;
  const std::string field = Reader::join(path, key);
  if (!v->is_array() || v->size() != N) {
    r.fail(field, "an array of " + std::to_string(N) + " numbers");
    return;
  }
  for (std::size_t i = 0; i < N; ++i) {
    const json& e = (*v)[i];
    if (!e.is_number() || e.get<double>() < lo || e.get<double>() > hi) {
      r.fail(field + "[" + std::to_string(i) + "]",
             "a number from " + std::to_string(static_cast<int>(lo)) + " to " + std::to_string(static_cast<int>(hi)));
      return;
    }
    out[i] = e.get<float>();
  }
}

void readShop(Reader& r, const nlohmann::json& doc, Tuning::Shop& shop);
void readQuests(Reader& r, const nlohmann::json& doc, Tuning::Quests& q);
void readWeapons(Reader& r, const nlohmann::json& doc, Tuning::Weapons& w);
void readTraffic(Reader& r, const nlohmann::json& doc, Tuning::Traffic& t);
void readPowerUps(Reader& r, const nlohmann::json& doc, Tuning::PowerUps& p);
void readBosses(Reader& r, const nlohmann::json& doc, Tuning::Bosses& t);
void readHazards(Reader& r, const nlohmann::json& doc, Tuning::Hazards& h);
void readAutopilot(Reader& r, const nlohmann::json& doc, PilotSettings& a);

}  // namespace game::tuning_read
