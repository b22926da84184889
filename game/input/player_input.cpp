/*
 * Turns the state of the keyboard and pad into steering, focus moves, pausing and rumble, and
 * keeps the key bindings in the settings store. onCreated() loads the bindings and hands
 * navigation() to the UI as a callback, which onDestroyed() takes back. listenFor() starts a wait
 * that onFrame() ends on Escape, the back key or a key that bind() accepts. During that wait
 * neither focus moves nor pausing get through.
 */
#include "game/input/player_input.h"

#include <algorithm>
#include <cmath>

#include "game/flow/stop_controller.h"
#include "platform/core/scene.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"

namespace game {

namespace k = platform::keys;
using platform::NavCommand;
using platform::PadAxis;
using platform::PadButton;

PlayerInput* PlayerInput::instance = nullptr;

namespace {

// steer() and navigation() read most of these whatever is bound, and Escape ends the wait in
// onFrame(), so binding one would give it two meanings.
constexpr int kMenuKeys[] = {k::Left, k::Right, k::Up, k::Down, k::Enter, k::KeypadEnter, k::Space, k::Tab, k::Escape};

bool activeInHierarchy(const platform::SceneObject* o) { return o && o->activeInHierarchy(); }

}  // namespace

platform::Input* PlayerInput::input() const { return scene().service<platform::Input>(); }

bool PlayerInput::bindable(int key) {
  if (platform::keyName(key).empty()) return false;
  return std::find(std::begin(kMenuKeys), std::end(kMenuKeys), key) == std::end(kMenuKeys);
}

bool PlayerInput::bind(Action a, int key) {
  if (a >= Action::Count || !bindable(key)) return false;
  const std::size_t i = static_cast<std::size_t>(a);
  // From the defaults A, D, P, binding SteerLeft to D first gives SteerRight the A, then SteerLeft
  // the D: the result is D, A, P. This must run before keys_[i] is overwritten, since it hands on
  // the old key.
  for (std::size_t j = 0; j < kActions; ++j)
    if (j != i && keys_[j] == key) keys_[j] = keys_[i];
  keys_[i] = key;
  // All bindings are written, because the swap may have changed two.
  if (auto* store = scene().service<platform::SettingsStore>())
    for (std::size_t j = 0; j < kActions; ++j) store->SetInt(kSaveKeys[j], keys_[j]);
  return true;
}

void PlayerInput::listenFor(Action a) {
  listening_ = true;
  listenAction_ = a;
}

// Leaves `a` untouched when no binding is waiting, so use it only after a true result.
bool PlayerInput::listening(Action& a) const {
  if (listening_) a = listenAction_;
  return listening_;
}

void PlayerInput::setRumble(bool on) {
  rumble_ = on;
  if (auto* store = scene().service<platform::SettingsStore>()) store->SetInt(kRumbleSaveKey, on ? 1 : 0);
}

void PlayerInput::Hit() {
  if (platform::Input* in = input(); in && rumble_) in->rumble(hitRumbleStrength, hitRumbleSeconds);
}

void PlayerInput::onCreated() {
  if (const auto* store = scene().service<platform::SettingsStore>()) {
    for (std::size_t i = 0; i < kActions; ++i) {
      const int saved = store->GetInt(kSaveKeys[i], kDefaultKeys[i]);
      // A save from elsewhere may hold anything: an unusable key keeps the default.
      if (bindable(saved)) keys_[i] = saved;
    }
    // Two actions left on one key by a damaged save: the defaults again.
    for (std::size_t i = 0; i < kActions; ++i)
      for (std::size_t j = i + 1; j < kActions; ++j)
        if (keys_[i] == keys_[j]) keys_ = kDefaultKeys;
    rumble_ = store->GetInt(kRumbleSaveKey, 1) != 0;
  }
  if (auto* ui = scene().service<platform::UiSystem>()) ui->navigationInput = [this] { return navigation(); };
}

void PlayerInput::onDestroyed() {
  // The callback captured this object, so the UI must not keep it longer.
  if (auto* ui = scene().service<platform::UiSystem>()) ui->navigationInput = nullptr;
}

float PlayerInput::steer() const {
  const platform::Input* in = input();
  if (!in) return 0;
  float s = 0;
  if (in->keyHeld(k::Left) || in->keyHeld(key(Action::SteerLeft)) || in->padHeld(PadButton::DpadLeft)) s -= 1;
  if (in->keyHeld(k::Right) || in->keyHeld(key(Action::SteerRight)) || in->padHeld(PadButton::DpadRight)) s += 1;
  // Left and right held together cancel to 0 and the stick decides; otherwise keys and d-pad win
  // over it with full steering.
  if (s != 0) return s;
  // The stick's push past its dead zone, scaled so the car steers gently from there to full speed.
  const float x = in->padAxis(PadAxis::LeftX);
  const float beyond = std::fabs(x) - stickDeadZone;
  if (beyond <= 0) return 0;
  // With the dead zone at 0.2, a stick at -0.6 is 0.4 beyond it, and 0.4 / 0.8 gives a steer of
  // -0.5.
  return std::copysign(std::min(1.0f, beyond / (1 - stickDeadZone)), x);
}

bool PlayerInput::driving() const {
  const StopController* stop = StopController::instance;
  return stop && !stop->Stop && !stop->End && scene().time().timeScale > 0;
}

NavCommand PlayerInput::navigation() {
  platform::Input* in = input();
  if (!in) return NavCommand::None;
  // The stick moves the focus once each time it is pushed past stickMove.
  auto notch = [&](float v, int& last) {
    // With stickMove at 0.6, readings of 0.3, 0.7, 0.9, 0.1 and 0.7 give moves of 0, 1, 0, 0 and
    // 1. Crossing straight to the other side also counts as a new push.
    const int now = v > stickMove ? 1 : v < -stickMove ? -1 : 0;
    const int moved = now != last ? now : 0;
    last = now;
    return moved;
  };
  // Both axes are read before the early returns, so a stick already pushed while a binding waits
  // or a run is driven is not taken for a new push afterwards.
  const int sx = notch(in->padAxis(PadAxis::LeftX), stickX_);
  const int sy = notch(in->padAxis(PadAxis::LeftY), stickY_);
  if (listening_) return NavCommand::None;  // the next key is for the binding
  if (in->keyWentDown(k::Enter) || in->keyWentDown(k::KeypadEnter) || in->keyWentDown(k::Space) ||
      in->padWentDown(PadButton::A))
    return NavCommand::Submit;
  if (in->keyWentDown(k::Tab)) {
    // A quick Shift+Tab may press and release Shift within one frame: it still counts.
    const bool shift = in->keyHeld(k::LeftShift) || in->keyHeld(k::RightShift) || in->keyWentDown(k::LeftShift) ||
                       in->keyWentDown(k::RightShift);
    return shift ? NavCommand::Previous : NavCommand::Next;
  }
  if (in->keyWentDown(k::Up) || in->padWentDown(PadButton::DpadUp) || sy < 0) return NavCommand::Up;
  if (in->keyWentDown(k::Down) || in->padWentDown(PadButton::DpadDown) || sy > 0) return NavCommand::Down;
  if (driving()) return NavCommand::None;  // left and right steer the car
  if (in->keyWentDown(k::Left) || in->padWentDown(PadButton::DpadLeft) || sx < 0) return NavCommand::Left;
  if (in->keyWentDown(k::Right) || in->padWentDown(PadButton::DpadRight) || sx > 0) return NavCommand::Right;
  return NavCommand::None;
}

void PlayerInput::onFrame() {
  platform::Input* in = input();
  if (!in) return;
  // A key that bind() refuses, such as Tab, leaves the wait going.
  if (listening_) {
    const int pressed = in->firstKeyWentDown();
    if (pressed == k::Escape || in->backKeyWentDown()) {
      listening_ = false;
    } else if (pressed >= 0 && bind(listenAction_, pressed)) {
      listening_ = false;
    }
    // Returning here keeps a key just bound to Pause from also pausing with the same press.
    return;
  }
  if (!in->keyWentDown(key(Action::Pause)) && !in->padWentDown(PadButton::Start)) return;
  StopController* stop = StopController::instance;
  if (!stop) return;
  // Pause as the pause button does, resume as the pause panel's Resume does.
  if (driving()) {
    if (activeInHierarchy(stop->pauseButton))
      if (auto* b = stop->pauseButton->get<platform::Button>()) b->click();
  } else if (stop->pauseUI && activeInHierarchy(stop->pauseUI->find("Panel")) &&
             !(stop->settingsUI && activeInHierarchy(stop->settingsUI->find("Panel")))) {
    stop->UnPauseGame();
  }
}

}  // namespace game
