#include "platform/ui/button.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace platform {

void Button::onCreate() {
  if (!targetImage && !targetText) targetImage = object().get<Image>();
}

void Button::onActivate() {
  // A button coming back on screen shows its state at once rather than fading from a stale press.
  state_ = isInteractable() ? ButtonState::Normal : ButtonState::Disabled;
  tint_ = colorFor(state_);
  applyTint();
}

bool Button::isInteractable() const {
  if (!interactable) return false;
  for (const SceneObject* o = &object(); o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled() && !g->interactable) return false;
  return true;
}

bool Button::click() {
  if (!isActiveAndEnabled() || !isInteractable()) return false;
  fire();
  return true;
}

void Button::fire() {
  if (UiSystem* ui = scene().service<UiSystem>(); ui && ui->onButtonClicked) ui->onButtonClicked(*this);
  // Handlers may add or clear handlers, or click again. Each runs moved out of its slot, so the
  // list may grow under it without moving the closure that is running; it goes back unless the
  // handler replaced or cleared the list. Handlers added during the click wait for the next one.
  // Nothing is copied, so a click allocates nothing.
  const std::size_t n = onClick.size();
  for (std::size_t i = 0; i < n && i < onClick.size(); ++i) {
    std::function<void()> fn = std::move(onClick[i]);
    onClick[i] = nullptr;
    if (fn) fn();
    if (i < onClick.size() && !onClick[i]) onClick[i] = std::move(fn);
  }
}

Color Button::colorFor(ButtonState s) const {
  switch (s) {
    case ButtonState::Normal:
      return colors.normal;
    case ButtonState::Highlighted:
      return colors.highlighted;
    case ButtonState::Pressed:
      return colors.pressed;
    case ButtonState::Disabled:
      return colors.disabled;
  }
  return colors.normal;
}

void Button::setState(ButtonState s, float dt) {
  state_ = s;
  Color target = colorFor(s);
  if (colors.fadeDuration <= 0 || dt >= colors.fadeDuration) {
    tint_ = target;
  } else {
    // Each channel covers its whole range in fadeDuration, so every change takes at most that long.
    float step = dt / colors.fadeDuration;
    tint_ = {moveTowards(tint_.r, target.r, step), moveTowards(tint_.g, target.g, step),
             moveTowards(tint_.b, target.b, step), moveTowards(tint_.a, target.a, step)};
  }
  applyTint();
}

void Button::applyTint() {
  if (targetImage) targetImage->tint_ = tint_;
  if (targetText) targetText->tint_ = tint_;
}

}  // namespace platform
