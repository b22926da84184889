/*
 * Flips the parent's mask once, on creation; with no parent or no mask there, nothing changes.
 */
#include "game/presentation/inverted_ui_mask.h"

#include "platform/core/scene_object.h"
#include "platform/ui/mask.h"

namespace game {

void InvertedUIMask::onCreate() {
  platform::SceneObject* parent = object().parent();
  if (!parent) return;
  if (auto* mask = parent->get<platform::Mask>()) mask->inverted = true;
}

}  // namespace game
