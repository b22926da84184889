/*
 * Registers, on construction, the handler that deactivates the object when its animation's end
 * event arrives.
 */
#include "game/presentation/text_script.h"

#include "game/presentation/operations.h"
#include "platform/core/scene_object.h"

namespace game {

TextScript::TextScript() {
  handle(op::EndAnimation, [this] { EndAnimation(); });
}

void TextScript::EndAnimation() { object().SetActive(false); }

}  // namespace game
