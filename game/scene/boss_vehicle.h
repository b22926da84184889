// One boss vehicle as the scene holds it: body, turrets, side guns, mine drop points, smoke, fire,
// health bar and its hit and death animations, laid out by its kind and dressed in its colours.
#pragma once

#include <string_view>

#include "game/scene/tuning.h"
#include "platform/core/scene_object.h"

namespace game {

struct SceneContext;

// The boss's height in world units, by kind; a kind outside the six has none.
float bossLength(std::string_view kind);

// Builds the boss of `level` (0 for the onboarding boss) under `parent`, switched off and waiting
// above the screen.
platform::SceneObject& buildBossVehicle(SceneContext& ctx, const Tuning::Boss& boss, int level,
                                        platform::SceneObject& parent);

}  // namespace game
