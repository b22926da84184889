/*
 * Registers three named operations that are passed on to the current SpawnRoad, looked up at each
 * call; without one they do nothing.
 */
#include "game/road/road_clear_events.h"

#include "game/presentation/operations.h"
#include "game/road/spawn_road.h"

namespace game {

void RoadClearEvents::onCreate() {
  handle(op::HideBridges, [] {
    if (SpawnRoad::Instance) SpawnRoad::Instance->HideBridges();
  });
  handle(op::RemoveRiver, [] {
    if (SpawnRoad::Instance) SpawnRoad::Instance->RemoveRiver();
  });
  handle(op::RemoveHolesAndRockets, [] {
    if (SpawnRoad::Instance) SpawnRoad::Instance->RemoveHolesAndRockets();
  });
}

}  // namespace game
