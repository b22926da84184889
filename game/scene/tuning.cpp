/*
 * Turns the JSON text into a filled Tuning, checking each section as it is read. One Reader
 * carries the error text and the ok state through all the section readers, so a failure anywhere
 * decides the final result. Values go straight into the caller's Tuning, which may therefore be
 * partly overwritten when parsing fails and should then be discarded. The road pool check comes
 * last because it needs the pool sizes already read.
 */
#include "game/scene/tuning.h"

#include <nlohmann/json.hpp>

#include "game/scene/tuning_reader.h"

namespace game {

namespace {

using namespace tuning_read;
using nlohmann::json;

// The roadside decorations, keyed by road kind: every kind has its list, and no key names a kind
// the road does not have.
void readRoadDecorations(Reader& r, const json& road, Tuning::Road& out) {
  const json* v = r.member(road, "road", "decorations");
  if (!v) return;
  if (!v->is_object()) {
    r.fail("road.decorations", "an object of road kind to sprite names");
    return;
  }
  // The index k ties each list to its kind, so decorations follows the order of kRoadKinds, not
  // that of the file. The temporary string lives until the call ends, which keeps its c_str()
  // valid.
  for (std::size_t k = 0; k < kRoadKinds.size() && r.ok(); ++k)
    r.strings(*v, "road.decorations", std::string(kRoadKinds[k].name).c_str(), out.decorations[k], 1);
  // The first loop looks up known kinds only, so an extra or misspelt key would pass unnoticed
  // without this second one. The names are gathered along the way for the message.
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

// A missing pool and one of 5 fail alike; 6 is the least that passes.
void checkRoadPools(Reader& r, const std::map<std::string, int>& pools) {
  for (const RoadKind& kind : kRoadKinds) {
    if (!r.ok()) return;
    auto it = pools.find(std::string(kind.poolTag));
    if (it == pools.end() || it->second < kLeastSegments)
      r.fail("pools." + std::string(kind.poolTag), "at least " + std::to_string(kLeastSegments) + " segments");
  }
}

}  // namespace

bool parseTuning(const std::string& text, const std::string& fileName, Tuning& t, std::string& error) {
  error.clear();
  // With exceptions off, bad syntax yields a discarded value, tested next, instead of a throw.
  // Comments are allowed in the file.
  json doc = json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (doc.is_discarded()) {
    error = fileName + ": not valid JSON";
    return false;
  }
  Reader r(fileName, error);
  // Text such as [1, 2] is valid JSON but has no named sections to look up.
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
    // Equal edges fail too: [3, 3] would leave the car no room. The ok() test keeps the comparison
    // off values that an earlier failure left unread.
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
  readAutopilot(r, doc, t.autopilot);
  if (const json* pools = r.member(doc, "", "pools")) {
    if (!pools->is_object()) {
      r.fail("pools", "an object of pool tag to size");
    } else {
      // Only tags from this document may remain, so sizes already in t are dropped first.
      t.pools.clear();
      for (auto it = pools->begin(); it != pools->end() && r.ok(); ++it) {
        // If the read fails, this placeholder may be stored, but the loop then ends and the parse
        // returns false.
        int size = 0;
        r.integer(*pools, "pools", it.key().c_str(), size, 1, 1000);
        t.pools[it.key()] = size;
      }
    }
  }
  // Stands outside the block above so that it also covers a document without pools.
  checkRoadPools(r, t.pools);
  return r.ok();
}

}  // namespace game
