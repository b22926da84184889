// The player's keyboard and pads, mapped to the game's actions in this one place: steering (the
// arrows and the bound keys, the left stick and the d-pad), moving the focus and pressing the
// focused button (arrows, Tab, Enter or Space; the d-pad and the stick, A), pausing (the bound key,
// Start) and the rumble of a hit. Escape and the pad's B are the back key, which the host feeds
// as such, so they mean back wherever the back key does.
//
// While a run is driven, Left and Right steer; on every other screen they move the focus. The bound
// keys (steer left, steer right, pause) can be changed and are kept in the save.
#pragma once

#include <array>
#include <string_view>

#include "platform/core/single_instance.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

namespace game {

class PlayerInput : public platform::SingleInstance<PlayerInput, "PlayerInput"> {
 public:
  static PlayerInput* instance;

  enum class Action { SteerLeft, SteerRight, Pause, Count };
  static constexpr std::size_t kActions = static_cast<std::size_t>(Action::Count);
  static constexpr std::array<int, kActions> kDefaultKeys{platform::keys::A, platform::keys::D, platform::keys::P};
  // The save's key of each binding.
  static constexpr std::array<std::string_view, kActions> kSaveKeys{"KeySteerLeft", "KeySteerRight", "KeyPause"};
  static constexpr std::string_view kRumbleSaveKey = "PadRumble";

  // A stick pushed less than this counts as centred; past kStickMove it moves the focus once.
  float stickDeadZone = 0.2f;
  float stickMove = 0.6f;
  float hitRumbleStrength = 0.35f;
  float hitRumbleSeconds = 0.15f;

  int key(Action a) const { return keys_[static_cast<std::size_t>(a)]; }
  // Binds a key to an action and saves it; a key bound elsewhere is taken from there (that action
  // gets the key it had before), so no key ever means two things. Keys the menus need (arrows,
  // Enter, Space, Tab, Escape) cannot be bound.
  bool bind(Action a, int key);
  static bool bindable(int key);
  // The next key pressed is bound to `a` (Escape gives up); `listening()` says for which.
  void listenFor(Action a);
  bool listening(Action& a) const;
  void stopListening() { listening_ = false; }

  bool rumbleOn() const { return rumble_; }
  void setRumble(bool on);
  // A gentle shake of the pad on a hit, unless switched off.
  void Hit();

  // -1 (left) to 1 (right): the keys and the pad together, whatever screen shows.
  float steer() const;
  // A run is being driven: Left and Right steer rather than move the focus.
  bool driving() const;
  // The frame's move of the focus (the UI asks through its navigationInput).
  platform::NavCommand navigation();

  void onCreated() override;
  void onFrame() override;
  void onDestroyed() override;

 private:
  platform::Input* input() const;
  std::array<int, kActions> keys_ = kDefaultKeys;
  bool rumble_ = true;
  bool listening_ = false;
  Action listenAction_ = Action::SteerLeft;
  // Where the stick stood last frame, for one focus move per push.
  int stickX_ = 0, stickY_ = 0;
};

}  // namespace game
