// A tappable control. A press begins when a finger (or the mouse) goes down on it and it clicks when
// that finger is lifted still over it, as on a phone: sliding off and lifting cancels; sliding back
// on before lifting still clicks. A button that is not interactable takes the tap (nothing beneath it
// reacts) but does not click. Its target graphic is tinted by state, fading over colors.fadeDuration.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/ui_component.h"

namespace platform {

class Image;
class Text;

enum class ButtonState { Normal, Highlighted, Pressed, Disabled };

struct ButtonColors {
  Color normal = Color::white();
  Color highlighted{0.96f, 0.96f, 0.96f, 1};  // the mouse hovers over it, or it has the focus
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float fadeDuration = 0.1f;  // seconds of real time; 0 switches at once
};

class Button : public UiComponent {
 public:
  UiKind uiKind() const override { return UiKind::Button; }

  bool interactable = true;
  // Takes the keyboard's and the pad's focus when it can be tapped (see UiSystem::navigate).
  bool focusable = true;
  // Tinted by state (the colour multiplies the graphic's own). Neither set: the Image on this object
  // when the button is created.
  Image* targetImage = nullptr;
  Text* targetText = nullptr;
  ButtonColors colors;
  std::vector<std::function<void()>> onClick;

  void addListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
  void removeAllListeners() { onClick.clear(); }

  // Runs the click handlers exactly as a tap does. Nothing happens (false) when the button is not
  // interactable (its own flag or an enclosing CanvasGroup's) or not active and enabled.
  bool click();
  // The click handlers as a tap runs them, shown or not, interactable or not: for a key that stands
  // in for the button (a phone's back key works the back button of whichever panel is open).
  void fire();
  bool isInteractable() const;

  ButtonState state() const { return state_; }
  Color tint() const { return tint_; }

  // ---- driven by the UI system each frame ----
  void setState(ButtonState state, float dt);

  void onCreate() override;
  void onActivate() override;

 private:
  Color colorFor(ButtonState s) const;
  void applyTint();

  ButtonState state_ = ButtonState::Normal;
  Color tint_ = Color::white();
};

}  // namespace platform
