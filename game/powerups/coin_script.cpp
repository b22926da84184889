/*
 * Pays out a coin when an object tagged Player touches it; until then each physics step moves it
 * through the shared pickup step. The first frame reads from the circle whether the coin is
 * static, which decides if the magnet must wait for the car to come near. Trigger and solid
 * contacts end in the same collecting code.
 */
#include "game/powerups/coin_script.h"

#include <charconv>
#include <cstddef>

#include "game/audio/button_click.h"
#include "game/flow/money_controller.h"
#include "game/powerups/pickup_motion.h"
#include "game/road/object_pooler.h"
#include "platform/core/scene_object.h"
#include "platform/physics/circle_shape.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/world_text.h"

namespace game {

void CoinScript::onFirstFrame() {
  rb = object().get<platform::Rigidbody>();
  const auto* circle = object().get<platform::CircleShape>();
  staticCoin = circle && circle->isTrigger;
}

void CoinScript::onPhysicsStep() { StepPickup(*this, rb, staticCoin); }

void CoinScript::onTriggerEnter(platform::SceneObject& other) { Collect(other); }
void CoinScript::onCollisionEnter(platform::SceneObject& other) { Collect(other); }

void CoinScript::Collect(platform::SceneObject& other) {
  if (other.tag != "Player") return;
  if (ButtonClick::instance) ButtonClick::instance->PlayCoinSound();
  if (MoneyController::instance) MoneyController::instance->AddMoney(ammountMoney);
  object().SetActive(false);

  ObjectPooler* pool = ObjectPooler::instance;
  platform::SceneObject* shownText =
      pool ? pool->SpawnFromPool("text", transform().position(), platform::Quat::identity()) : nullptr;
  // The money is already added, so a missing pool or text costs only the figure on screen.
  if (!shownText) return;
  auto* text = shownText->getInChildren<platform::WorldText>(true);
  if (!text) return;
  text->color.a = 1;
  // "+2": short enough to stay inside the string's own buffer, so a coin never allocates.
  char buffer[16] = {'+'};
  // An int takes at most 11 characters with its sign, so 12 of the 16 are used.
  const auto end = std::to_chars(buffer + 1, buffer + sizeof buffer, ammountMoney).ptr;
  text->text.assign(buffer, static_cast<std::size_t>(end - buffer));
}

}  // namespace game
