// libFuzzer target for the tuning file: arbitrary bytes as tuning.json must never crash the reader,
// and every refusal must name the file; a file that is accepted must hold values inside the ranges
// the reader promises. Built and run by scripts/fuzz (it needs clang).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/scene/tuning.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  game::Tuning t;
  std::string error;
  const bool ok = game::parseTuning(text, "tuning.json", t, error);
  if (ok != error.empty()) __builtin_trap();                          // success and an error never go together
  if (!ok && error.rfind("tuning.json: ", 0) != 0) __builtin_trap();  // every refusal names the file
  if (ok && (t.road.startKind < 0 || t.road.startKind > 4 || !(t.road.speed > 0))) __builtin_trap();
  // An accepted place or offset is a finite number: anything else reaches the physics and the camera.
  for (platform::Vec2 v : {t.player.startPlace, t.player.deathPlace, t.player.roadEdges, t.camera.offset,
                           t.camera.gameplayOffset, t.camera.shopTarget, t.camera.deathTarget})
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) __builtin_trap();
  return 0;
}
