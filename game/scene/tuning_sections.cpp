// The tuning file's sections for the road's traffic and hazards, the player's weapons and power-ups,
// the shop, the quests and the bosses: each checks its own numbers and names the field it rejects.
#include <algorithm>
#include <cctype>

#include "game/scene/tuning_reader.h"

namespace game::tuning_read {

void readShop(Reader& r, const json& doc, Tuning::Shop& shop) {
  const json* s = r.member(doc, "", "shop");
  if (!s) return;
  r.ints(*s, "shop", "carGunBaseDamage", shop.carGunBaseDamage, 0, 100000);
  r.ints(*s, "shop", "carGunDamageBonus", shop.carGunDamageBonus, 0, 100000);
  if (const json* side = r.member(*s, "shop", "sidegunDamage")) {
    if (!side->is_object()) r.fail("shop.sidegunDamage", "an object with car1 to car5");
    for (std::size_t car = 0; car < kCarCount && r.ok(); ++car) {
      const std::string name = "car" + std::to_string(car + 1);
      r.ints(*side, "shop.sidegunDamage", name.c_str(), shop.sidegunDamage[car], 0, 100000);
    }
  }
  r.ints(*s, "shop", "shieldHealth", shop.shieldHealth, 0, 100000);
  r.ints(*s, "shop", "powerupPrices", shop.powerupPrices, 0, 100000000);
  if (const json* prices = r.member(*s, "shop", "carPrices")) {
    if (!prices->is_object()) r.fail("shop.carPrices", "an object with car1 to car5");
    for (std::size_t car = 0; car < kCarCount && r.ok(); ++car) {
      const std::string name = "car" + std::to_string(car + 1);
      r.ints(*prices, "shop.carPrices", name.c_str(), shop.carPrices[car], 0, 100000000);
    }
  }
  readFloats(r, *s, "shop", "fireSpeedBase", shop.fireSpeedBase, 0, 99);
  readFloats(r, *s, "shop", "fireSpeedBonus", shop.fireSpeedBonus, 0, 99);
  // The bonus takes a percentage off the volley interval: at 100 the guns would fire every step.
  for (std::size_t car = 0; car < kCarCount && r.ok(); ++car)
    for (std::size_t level = 0; level < 11 && r.ok(); ++level)
      if (shop.fireSpeedBase[car] + shop.fireSpeedBonus[level] >= 90)
        r.fail("shop.fireSpeedBase[" + std::to_string(car) + "] + shop.fireSpeedBonus[" + std::to_string(level) + "]",
               "under 90");
  r.ints(*s, "shop", "carUnlockPrices", shop.carUnlockPrices, 1, 100000000);
}

void readQuests(Reader& r, const json& doc, Tuning::Quests& q) {
  const json* s = r.member(doc, "", "quests");
  if (!s) return;
  for (std::size_t set = 0; set < kLockedCarCount && r.ok(); ++set) {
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

void readAutopilot(Reader& r, const json& doc, PilotSettings& a) {
  const json* v = r.member(doc, "", "autopilot");
  if (!v) return;
  // Reactions past a couple of screens of road would see things that are not on the screen yet.
  const float reach = 40;
  r.number(*v, "autopilot", "rammingDistance", a.rammingDistance, 0, reach);
  r.number(*v, "autopilot", "holeDistance", a.holeDistance, 0, reach);
  r.number(*v, "autopilot", "mineDistance", a.mineDistance, 0, reach);
  r.number(*v, "autopilot", "roadblockDistance", a.roadblockDistance, 0, reach);
  r.number(*v, "autopilot", "huntDistance", a.huntDistance, 0, reach);
  r.number(*v, "autopilot", "pickupDistance", a.pickupDistance, 0, reach);
  r.number(*v, "autopilot", "bulletSeconds", a.bulletSeconds, 0, 5);
  r.number(*v, "autopilot", "laneHoldSeconds", a.laneHoldSeconds, 0, 10);
  r.number(*v, "autopilot", "wanderSeconds", a.wanderSeconds, 0.1f, 60);
  // Below 1 the finger would trail the car and never bring it over the lane.
  r.number(*v, "autopilot", "steerLead", a.steerLead, 1, 10);
  r.number(*v, "autopilot", "lookSeconds", a.lookSeconds, 0, 10);
  r.integer(*v, "autopilot", "restartsBeforeShop", a.restartsBeforeShop, 1, 1000);
  r.number(*v, "autopilot", "saveForCarAt", a.saveForCarAt, 0, 1);
  // Above 1 it never rams.
  r.number(*v, "autopilot", "ramAbove", a.ramAbove, 0, 2);
}

}  // namespace game::tuning_read
