// What every pickup (coin or power-up item) does on each physics step: it leaves play below the
// bottom of the screen or when the world stops, and while the magnet runs it flies to the car.
#pragma once

namespace platform {
class Component;
class Rigidbody;
}  // namespace platform

namespace game {

// Below this y a pickup has left the screen for good.
inline constexpr float kPickupBottom = -10;
// A coin lying on the road is pulled only once it is this close ahead of the car, so the magnet
// gathers the coins the car is driving into rather than a whole road's worth at once.
inline constexpr float kStaticCoinReach = 10;

// One step of the pickup on `self`'s object, moved by `body`. A static coin waits for the car to
// come within reach; everything else is pulled wherever it is.
void StepPickup(platform::Component& self, platform::Rigidbody* body, bool staticCoin);

}  // namespace game
