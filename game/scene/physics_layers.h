// The physics layers of the game's objects (SceneObject::layer); everything else stays on layer 0.
// Every pair of layers meets until a builder says otherwise, where it puts objects on the layer.
#pragma once

namespace game::physics_layer {

// Debris pieces knock into each other and nothing else.
inline constexpr int kDebris = 8;
// Pickups are solid, so the car's body collects them; on a layer of their own they never shove
// one another when a wreck's drops land together.
inline constexpr int kPickups = 9;

}  // namespace game::physics_layer
