#include "game/scene/tuning.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

namespace game {

namespace {

using nlohmann::json;

// The world spans a few screens around the road (x 0..6.2, a screen about 15 units high). A place far
// outside it, or a camera held far from what it follows, is an edit gone wrong rather than a choice, and
// a huge one would reach the physics and abort the game there.
constexpr float kPlaceReach = 100;  // places, targets and kerbs, world units either side of the origin
constexpr float kOffsetReach = 20;  // camera offsets from what the camera follows

// Every number of the file is read through these two: a finite value inside its field's range, or
// nothing. JSON cannot spell NaN or infinity, but a value too large for a float becomes one.
bool realIn(const json& v, double lo, double hi, double& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  if (!std::isfinite(d) || d < lo || d > hi) return false;
  out = d;
  return true;
}
bool wholeIn(const json& v, long long lo, long long hi, long long& out) {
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

// The roadside decorations, keyed by road kind: every kind has its list, and no key names a kind
// the road does not have.
void readRoadDecorations(Reader& r, const json& road, Tuning::Road& out) {
  const json* v = r.member(road, "road", "decorations");
  if (!v) return;
  if (!v->is_object()) {
    r.fail("road.decorations", "an object of road kind to sprite names");
    return;
  }
  for (std::size_t k = 0; k < kRoadKinds.size() && r.ok(); ++k)
    r.strings(*v, "road.decorations", std::string(kRoadKinds[k].name).c_str(), out.decorations[k], 1);
  for (auto it = v->begin(); it != v->end() && r.ok(); ++it) {
    bool known = false;
    std::string names;
    for (const RoadKind& kind : kRoadKinds) {
      known = known || kind.name == it.key();
      names.append(names.empty() ? "" : ", ").append(kind.name);
    }
    if (!known) r.fail("road.decorations." + it.key(), "one of the road kinds: " + names);
  }
}

// A road kind's segment pool must hold the segments laid ahead at the start and one to spare, or the
// road shows a gap; so every kind has a segment pool, and of that size.
constexpr int kLeastSegments = 6;

void checkRoadPools(Reader& r, const std::map<std::string, int>& pools) {
  for (const RoadKind& kind : kRoadKinds) {
    if (!r.ok()) return;
    auto it = pools.find(std::string(kind.poolTag));
    if (it == pools.end() || it->second < kLeastSegments)
      r.fail("pools." + std::string(kind.poolTag), "at least " + std::to_string(kLeastSegments) + " segments");
  }
}

void readShop(Reader& r, const json& doc, Tuning::Shop& shop) {
  const json* s = r.member(doc, "", "shop");
  if (!s) return;
  r.ints(*s, "shop", "carGunBaseDamage", shop.carGunBaseDamage, 0, 100000);
  r.ints(*s, "shop", "carGunDamageBonus", shop.carGunDamageBonus, 0, 100000);
  if (const json* side = r.member(*s, "shop", "sidegunDamage")) {
    if (!side->is_object()) r.fail("shop.sidegunDamage", "an object with car1 to car5");
    for (std::size_t car = 0; car < 5 && r.ok(); ++car) {
      const std::string name = "car" + std::to_string(car + 1);
      r.ints(*side, "shop.sidegunDamage", name.c_str(), shop.sidegunDamage[car], 0, 100000);
    }
  }
  r.ints(*s, "shop", "shieldHealth", shop.shieldHealth, 0, 100000);
  r.ints(*s, "shop", "powerupPrices", shop.powerupPrices, 0, 100000000);
  if (const json* prices = r.member(*s, "shop", "carPrices")) {
    if (!prices->is_object()) r.fail("shop.carPrices", "an object with car1 to car5");
    for (std::size_t car = 0; car < 5 && r.ok(); ++car) {
      const std::string name = "car" + std::to_string(car + 1);
      r.ints(*prices, "shop.carPrices", name.c_str(), shop.carPrices[car], 0, 100000000);
    }
  }
  readFloats(r, *s, "shop", "fireSpeedBase", shop.fireSpeedBase, 0, 99);
  readFloats(r, *s, "shop", "fireSpeedBonus", shop.fireSpeedBonus, 0, 99);
  // The bonus takes a percentage off the volley interval: at 100 the guns would fire every step.
  for (std::size_t car = 0; car < 5 && r.ok(); ++car)
    for (std::size_t level = 0; level < 11 && r.ok(); ++level)
      if (shop.fireSpeedBase[car] + shop.fireSpeedBonus[level] >= 90)
        r.fail("shop.fireSpeedBase[" + std::to_string(car) + "] + shop.fireSpeedBonus[" + std::to_string(level) + "]",
               "under 90");
  r.ints(*s, "shop", "carUnlockPrices", shop.carUnlockPrices, 1, 100000000);
}

void readQuests(Reader& r, const json& doc, Tuning::Quests& q) {
  const json* s = r.member(doc, "", "quests");
  if (!s) return;
  for (std::size_t set = 0; set < 4 && r.ok(); ++set) {
    const std::string name = "car" + std::to_string(set + 2);
    // A goal of 0 would be done before the car is ever seen locked.
    r.ints(*s, "quests", name.c_str(), q.goals[set], 1, 1000000);
  }
  // Car 5's second level goal is the "higher level": one at or under the first would ask nothing.
  if (r.ok() && q.goals[3][2] <= q.goals[3][0]) r.fail("quests.car5[2]", "a level above quests.car5[0]");
}

void readWeapons(Reader& r, const json& doc, Tuning::Weapons& w) {
  const json* s = r.member(doc, "", "weapons");
  if (!s) return;
  // A volley interval under a step would fire every step whatever the upgrades.
  r.number(*s, "weapons", "mainSpawnTime", w.mainSpawnTime, 0.05f, 10);
  r.number(*s, "weapons", "sideSpawnTime", w.sideSpawnTime, 0.05f, 10);
  r.number(*s, "weapons", "rocketInterval", w.rocketInterval, 0.1f, 30);
  // Faster than about 25 units a second a bullet could skip over a car between two steps.
  r.number(*s, "weapons", "bulletSpeed", w.bulletSpeed, 1, 25);
  r.number(*s, "weapons", "sideBulletSpeed", w.sideBulletSpeed, 1, 25);
  r.number(*s, "weapons", "rocketSpeed", w.rocketSpeed, 1, 25);
  r.number(*s, "weapons", "explosionDelay", w.explosionDelay, 0.05f, 5);
  r.number(*s, "weapons", "blastRadius", w.blastRadius, 0.1f, 3);
  r.number(*s, "weapons", "explodeShakeAmplitude", w.explodeShakeAmplitude, 0, 2);
  r.number(*s, "weapons", "explodeShakeDuration", w.explodeShakeDuration, 0, 3);
}

// A list of numbers in [lo, hi], at least `minCount` long.
void readFloatList(Reader& r, const json& obj, const std::string& path, const char* key, std::vector<float>& out,
                   std::size_t minCount, float lo, float hi) {
  const json* v = r.member(obj, path, key);
  if (!v) return;
  const std::string field = Reader::join(path, key);
  if (!v->is_array() || v->size() < minCount) {
    r.fail(field, "an array of at least " + std::to_string(minCount) + " numbers");
    return;
  }
  out.clear();
  for (std::size_t i = 0; i < v->size(); ++i) {
    double d = 0;
    if (!realIn((*v)[i], lo, hi, d)) {
      r.fail(field + "[" + std::to_string(i) + "]",
             "a number from " + std::to_string(static_cast<int>(lo)) + " to " + std::to_string(static_cast<int>(hi)));
      return;
    }
    out.push_back(static_cast<float>(d));
  }
}

void readTraffic(Reader& r, const json& doc, Tuning::Traffic& t) {
  const json* v = r.member(doc, "", "traffic");
  if (!v) return;
  // The spawner never sends two cars running into the last two lanes it used: it needs a third.
  readFloatList(r, *v, "traffic", "lanes", t.lanes, 3, -kPlaceReach, kPlaceReach);
  r.number(*v, "traffic", "spawnY", t.spawnY, -kPlaceReach, kPlaceReach);
  r.number(*v, "traffic", "spawnRate", t.spawnRate, 0.5f, 1000);
  // The interval is 100 / the draw less a pressure of up to 0.54 s: past about 178 cars would come
  // every physics step.
  r.number(*v, "traffic", "maxSpawnRate", t.maxSpawnRate, 0.5f, 170);
  if (r.ok() && t.spawnRate > t.maxSpawnRate) r.fail("traffic.spawnRate", "at most traffic.maxSpawnRate");
  r.integer(*v, "traffic", "spawnTrucks", t.spawnTrucks, 0, 100000);
  r.integer(*v, "traffic", "spawnPolice", t.spawnPolice, 0, 100000);
  if (const json* curve = r.member(*v, "traffic", "startSpawnRate")) {
    const std::string field = "traffic.startSpawnRate";
    if (!curve->is_array() || curve->empty()) {
      r.fail(field, "an array of [t, value] keys");
    } else {
      t.startSpawnRate.clear();
      for (std::size_t i = 0; i < curve->size() && r.ok(); ++i) {
        const json& k = (*curve)[i];
        double x = 0, y = 0;
        if (!k.is_array() || k.size() != 2 || !realIn(k[0], 0, 1, x) || !realIn(k[1], 0, 1, y)) {
          r.fail(field + "[" + std::to_string(i) + "]", "[t, value], both from 0 to 1");
        } else if (!t.startSpawnRate.empty() && x <= t.startSpawnRate.back().x) {
          r.fail(field + "[" + std::to_string(i) + "]", "a key later than the one before");
        } else {
          t.startSpawnRate.push_back({static_cast<float>(x), static_cast<float>(y)});
        }
      }
    }
  }
  r.number(*v, "traffic", "carSpeed", t.carSpeed, 0.1f, 50);
  r.number(*v, "traffic", "truckSpeed", t.truckSpeed, 0.1f, 50);
  r.number(*v, "traffic", "policeSpeed", t.policeSpeed, 0.1f, 50);
  r.number(*v, "traffic", "specialSpeed", t.specialSpeed, 0.1f, 50);
  r.number(*v, "traffic", "ambulanceSpeed", t.ambulanceSpeed, 0.1f, 50);
  r.number(*v, "traffic", "policeShotInterval", t.policeShotInterval, 0.05f, 60);
  r.number(*v, "traffic", "policeBulletSpeed", t.policeBulletSpeed, 0.1f, 100);
}

void readPowerUps(Reader& r, const json& doc, Tuning::PowerUps& p) {
  const json* s = r.member(doc, "", "powerUps");
  if (!s) return;
  // Slower than the road, the magnet would never catch what lies on it.
  r.number(*s, "powerUps", "magnetForce", p.magnetForce, 1, 50);
  readFloats(r, *s, "powerUps", "magnetDurations", p.magnetDurations, 1, 120);
  readFloats(r, *s, "powerUps", "nitroDurations", p.nitroDurations, 1, 120);
  readFloats(r, *s, "powerUps", "laserDurations", p.laserDurations, 1, 120);
  readFloats(r, *s, "powerUps", "rapidShotDurations", p.rapidShotDurations, 1, 120);
  // The HUD has an icon for every rocket the top entry grants.
  r.ints(*s, "powerUps", "rocketsNumber", p.rocketsNumber, 1, 20);
  r.ints(*s, "powerUps", "healAmount", p.healAmount, 0, 100000);
  r.number(*s, "powerUps", "pickupDrag", p.pickupDrag, 0.1f, 50);
}

constexpr std::array<const char*, 6> kBossKinds = {"Pickup", "Helicopter", "Spider", "APC", "Buggy", "Tank"};

void readColor(Reader& r, const json& obj, const std::string& path, const char* key, platform::Color& out) {
  const json* v = r.member(obj, path, key);
  if (!v) return;
  const std::string s = v->is_string() ? v->get<std::string>() : "";
  auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  if (s.size() != 7 || s[0] != '#' || !std::all_of(s.begin() + 1, s.end(), hex)) {
    r.fail(Reader::join(path, key), "a colour \"#rrggbb\"");
    return;
  }
  const auto channel = [&s](std::size_t i) { return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255; };
  out = {channel(1), channel(3), channel(5), 1};
}

void readBoss(Reader& r, const json& v, const std::string& path, Tuning::Boss& b) {
  r.string(v, path, "name", b.name);
  r.string(v, path, "kind", b.kind);
  if (r.ok() && std::find_if(kBossKinds.begin(), kBossKinds.end(), [&](const char* k) { return b.kind == k; }) ==
                    kBossKinds.end())
    r.fail(path + ".kind", "one of Pickup, Helicopter, Spider, APC, Buggy, Tank");
  readColor(r, v, path, "color", b.color);
  readColor(r, v, path, "accent", b.accent);
  r.integer(v, path, "health", b.health, 1, 1000000);
  r.integer(v, path, "damage", b.damage, 0, 100000);
  std::vector<std::string> moves;
  r.strings(v, path, "moves", moves, 0);
  b.move = b.follow = b.followReverse = false;
  for (const std::string& m : moves) {
    if (m == "move")
      b.move = true;
    else if (m == "follow")
      b.follow = true;
    else if (m == "followReverse")
      b.followReverse = true;
    else
      r.fail(path + ".moves", "a list of move, follow and followReverse");
  }
  r.number(v, path, "moveSpeed", b.moveSpeed, 0, 20);
  std::string turrets;
  r.string(v, path, "turrets", turrets);
  if (r.ok() && turrets != "aim" && turrets != "sweep") r.fail(path + ".turrets", "\"aim\" or \"sweep\"");
  b.sweep = turrets == "sweep";
  if (const json* d = r.member(v, path, "doubleGun")) {
    if (!d->is_boolean())
      r.fail(path + ".doubleGun", "true or false");
    else
      b.doubleGun = d->get<bool>();
  }
  // A pattern needs a pause before it and a few steps between its shots, or the screen fills up.
  readFloats(r, v, path, "shots", b.shots, 0.05f, 30);
  if (r.ok() && (b.shots[2] < 1 || b.shots[2] > 40)) r.fail(path + ".shots[2]", "a shot count from 1 to 40");
  if (v.is_object() && v.contains("mines")) {
    readFloats(r, v, path, "mines", b.mines, 0.05f, 60);
    r.integer(v, path, "mineDrops", b.mineDrops, 1, 4);
  } else {
    b.mines = {0, 0, 0};
    b.mineDrops = 0;
  }
  b.sideGuns = 0;
  if (v.is_object() && v.contains("sideGuns")) r.number(v, path, "sideGuns", b.sideGuns, 0.3f, 60);
  if (const json* e = r.member(v, path, "explode")) {
    if (!e->is_boolean())
      r.fail(path + ".explode", "true or false");
    else
      b.explode = e->get<bool>();
  }
}

template <typename T>
void readWholeList(Reader& r, const json& obj, const std::string& path, const char* key, std::vector<T>& out,
                   std::size_t count, long long lo, long long hi) {
  const json* v = r.member(obj, path, key);
  if (!v) return;
  const std::string field = Reader::join(path, key);
  if (!v->is_array() || v->size() != count) {
    r.fail(field, "an array of " + std::to_string(count) + " whole numbers");
    return;
  }
  out.clear();
  for (std::size_t i = 0; i < count; ++i) {
    long long n = 0;
    if (!wholeIn((*v)[i], lo, hi, n)) {
      r.fail(field + "[" + std::to_string(i) + "]",
             "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
      return;
    }
    out.push_back(static_cast<T>(n));
  }
}

constexpr std::size_t kRosterSize = 20;
constexpr std::size_t kEndlessEntries = 7;

void readBosses(Reader& r, const json& doc, Tuning::Bosses& t) {
  const json* v = r.member(doc, "", "bosses");
  if (!v) return;
  readFloatList(r, *v, "bosses", "distancesToBoss", t.distancesToBoss, kRosterSize, 0.1f, 1000);
  if (r.ok() && t.distancesToBoss.size() != kRosterSize)
    r.fail("bosses.distancesToBoss", "an array of " + std::to_string(kRosterSize) + " numbers");
  readWholeList(r, *v, "bosses", "endlessBossDamage", t.endlessBossDamage, kEndlessEntries, 0, 100000);
  readWholeList(r, *v, "bosses", "endlessBossHealth", t.endlessBossHealth, kEndlessEntries, 0, 1000000);
  // Bullets faster than this could skip over the car between two steps.
  r.number(*v, "bosses", "bulletSpeed", t.bulletSpeed, 0.5f, 25);
  r.number(*v, "bosses", "sideBulletSpeed", t.sideBulletSpeed, 0.5f, 25);
  r.number(*v, "bosses", "mineSpeed", t.mineSpeed, 0, 25);
  if (const json* o = r.member(*v, "bosses", "onboarding")) readBoss(r, *o, "bosses.onboarding", t.onboarding);
  const json* roster = r.member(*v, "bosses", "roster");
  if (!roster) return;
  if (!roster->is_array() || roster->size() != kRosterSize) {
    r.fail("bosses.roster", "an array of " + std::to_string(kRosterSize) + " bosses, level 1 first");
    return;
  }
  t.roster.assign(kRosterSize, {});
  for (std::size_t i = 0; i < kRosterSize && r.ok(); ++i) {
    const std::string path = "bosses.roster[" + std::to_string(i) + "]";
    readBoss(r, (*roster)[i], path, t.roster[i]);
    // Each level's boss is at least as tough as the one before.
    if (r.ok() && i > 0 && t.roster[i].health < t.roster[i - 1].health)
      r.fail(path + ".health", "at least the health of the level before");
    if (r.ok() && i > 0 && t.roster[i].damage < t.roster[i - 1].damage)
      r.fail(path + ".damage", "at least the damage of the level before");
  }
}

// Places given as [x, y] pairs: a fixed number of them, each inside the world.
template <std::size_t N>
void readPlaces(Reader& r, const json& obj, const std::string& path, const char* key,
                std::array<platform::Vec2, N>& out) {
  const json* v = r.member(obj, path, key);
  if (!v) return;
  const std::string field = Reader::join(path, key);
  if (!v->is_array() || v->size() != N) {
    r.fail(field, "an array of " + std::to_string(N) + " [x, y] places");
    return;
  }
  for (std::size_t i = 0; i < N; ++i) {
    const json& e = (*v)[i];
    double x = 0, y = 0;
    if (!e.is_array() || e.size() != 2 || !realIn(e[0], -kPlaceReach, kPlaceReach, x) ||
        !realIn(e[1], -kPlaceReach, kPlaceReach, y)) {
      r.fail(field + "[" + std::to_string(i) + "]", "[x, y], each from -100 to 100");
      return;
    }
    out[i] = {static_cast<float>(x), static_cast<float>(y)};
  }
}

void readHazards(Reader& r, const json& doc, Tuning::Hazards& h) {
  const json* v = r.member(doc, "", "hazards");
  if (!v) return;
  readPlaces(r, *v, "hazards", "holePlaces", h.holePlaces);
  readPlaces(r, *v, "hazards", "rocketPlaces", h.rocketPlaces);
  // Faster than about 25 units a second a rocket could pass through the car between two steps.
  r.number(*v, "hazards", "rocketSpeed", h.rocketSpeed, 1, 25);
  r.number(*v, "hazards", "rocketSignY", h.rocketSignY, -kPlaceReach, kPlaceReach);
  r.number(*v, "hazards", "rocketSignTime", h.rocketSignTime, 0.1f, 30);
}

}  // namespace

bool parseTuning(const std::string& text, const std::string& fileName, Tuning& t, std::string& error) {
  error.clear();
  json doc = json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (doc.is_discarded()) {
    error = fileName + ": not valid JSON";
    return false;
  }
  Reader r(fileName, error);
  if (!doc.is_object()) {
    r.fail("the document", "an object");
    return false;
  }

  if (const json* road = r.member(doc, "", "road")) {
    r.number(*road, "road", "speed", t.road.speed, 0.1f, 100);
    r.integer(*road, "road", "startKind", t.road.startKind, 0, kRoadKindCount - 1);
    readRoadDecorations(r, *road, t.road);
  }
  if (const json* p = r.member(doc, "", "player")) {
    r.number(*p, "player", "moveSpeed", t.player.moveSpeed, 0.1f, 100);
    r.ints(*p, "player", "health", t.player.health, 1, 100000);
    r.vec2(*p, "player", "startPlace", t.player.startPlace, kPlaceReach);
    r.vec2(*p, "player", "deathPlace", t.player.deathPlace, kPlaceReach);
    r.number(*p, "player", "landShakeAmplitude", t.player.landShakeAmplitude, 0, 5);
    r.number(*p, "player", "landShakeDuration", t.player.landShakeDuration, 0, 5);
    r.vec2(*p, "player", "roadEdges", t.player.roadEdges, kPlaceReach);
    if (r.ok() && !(t.player.roadEdges.x < t.player.roadEdges.y))
      r.fail("player.roadEdges", "[left, right] with left < right");
  }
  if (const json* c = r.member(doc, "", "camera")) {
    r.number(*c, "camera", "smoothSpeed", t.camera.smoothSpeed, 0.001f, 1);
    r.vec2(*c, "camera", "offset", t.camera.offset, kOffsetReach);
    r.vec2(*c, "camera", "gameplayOffset", t.camera.gameplayOffset, kOffsetReach);
    r.vec2(*c, "camera", "shopTarget", t.camera.shopTarget, kPlaceReach);
    r.vec2(*c, "camera", "deathTarget", t.camera.deathTarget, kPlaceReach);
    r.number(*c, "camera", "gameRinkWidth", t.camera.gameRinkWidth, 1, 100);
    r.number(*c, "camera", "shopRinkWidth", t.camera.shopRinkWidth, 1, 100);
  }
  readShop(r, doc, t.shop);
  readQuests(r, doc, t.quests);
  readWeapons(r, doc, t.weapons);
  readTraffic(r, doc, t.traffic);
  readHazards(r, doc, t.hazards);
  readPowerUps(r, doc, t.powerUps);
  readBosses(r, doc, t.bosses);
  if (const json* pools = r.member(doc, "", "pools")) {
    if (!pools->is_object()) {
      r.fail("pools", "an object of pool tag to size");
    } else {
      t.pools.clear();
      for (auto it = pools->begin(); it != pools->end() && r.ok(); ++it) {
        int size = 0;
        r.integer(*pools, "pools", it.key().c_str(), size, 1, 1000);
        t.pools[it.key()] = size;
      }
    }
  }
  checkRoadPools(r, t.pools);
  return r.ok();
}

}  // namespace game
