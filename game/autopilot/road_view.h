// What the autopilot sees of the road in one frame, as a player sees the screen: where things are
// and what they are, nothing of how the game keeps them. The lane map is built from this alone, so
// a test can set up any moment of play with a few lines.
#pragma once

#include <array>
#include <cstddef>

namespace game {

enum class Seen {
  Traffic,  // a vehicle that still drives (a wreck is scenery and not seen)
  Hole,
  Rocket,       // a road rocket in flight
  RocketSign,   // a warning sign: a rocket comes down this lane soon
  Roadblock,    // closes a lane at a river's edge
  Springboard,  // the open lane's ramp over the river
  Mine,
  Bullet,  // police or boss fire; vx, vy say where it goes
  Boss,
  Pickup,  // a coin or a power-up item
};

struct Sighting {
  Seen what = Seen::Traffic;
  float x = 0, y = 0;         // world centre
  float halfWidth = 0.4f;     // half its size across the road
  float halfLength = 0.8f;    // and along it
  float vx = 0, vy = 0;       // world units a second (bullets)
  float worth = 1;            // how much a pickup, or traffic to shoot, is worth going for
  bool worthRamming = false;  // traffic whose wreck drops something worth a knock (the ambulance)
};

struct RoadView {
  static constexpr std::size_t kCapacity = 192;
  float carX = 0, carY = 0;
  float carHalfWidth = 0.45f, carHalfLength = 0.85f;
  float health = 1;  // the car's health, as a share of full health
  std::array<Sighting, kCapacity> seen{};
  std::size_t count = 0;

  void clear() { count = 0; }
  // Past the capacity further sightings are dropped: the nearest come first from the watcher.
  void add(const Sighting& s) {
    if (count < kCapacity) seen[count++] = s;
  }
};

}  // namespace game
