// The drawing bands of the world, back to front. Every sprite the game draws sits in one of them.
#pragma once

namespace game::layer {

inline constexpr int kRoad = 0;
inline constexpr int kShadow = 5;
inline constexpr int kDecoration = 10;
inline constexpr int kShopStage = 15;  // under the car on show in the shop
inline constexpr int kVehicleShadow = 19;
inline constexpr int kVehicle = 20;
inline constexpr int kBridge = 30;
inline constexpr int kEffects = 40;

}  // namespace game::layer
