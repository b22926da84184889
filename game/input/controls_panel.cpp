/*
 * Shows the key bindings and the rumble setting, and passes changes on to PlayerInput, which holds
 * them. While the panel is visible, each frame reads PlayerInput afresh, so a finished rebinding
 * appears without any notice being sent here.
 */
#include "game/input/controls_panel.h"

#include <string>

#include "game/localization/localization_manager.h"
#include "game/localization/set_localized_text.h"
#include "game/localization/text_keys.h"

namespace game {

void ControlsPanel::Open() {
  if (panel) panel->SetActive(true);
  Refresh();
}

void ControlsPanel::Close() {
  // Ends a pending rebind, so a key pressed after closing is not taken as the new binding.
  if (PlayerInput::instance) PlayerInput::instance->stopListening();
  if (panel) panel->SetActive(false);
}

void ControlsPanel::Rebind(PlayerInput::Action action) {
  if (PlayerInput::instance) PlayerInput::instance->listenFor(action);
  Refresh();
}

void ControlsPanel::ToggleRumble() {
  if (PlayerInput* in = PlayerInput::instance) in->setRumble(!in->rumbleOn());
  Refresh();
}

void ControlsPanel::onFrame() {
  if (!panel || !panel->activeInHierarchy()) return;
  // The panel closes along with the screen it was opened over; with no such screen set, it stays
  // until Close is called.
  if (over && !over->activeInHierarchy()) {
    Close();
    return;
  }
  Refresh();
}

void ControlsPanel::Refresh() {
  const PlayerInput* in = PlayerInput::instance;
  if (!in) return;
  PlayerInput::Action waiting = PlayerInput::Action::Count;
  // The call fills in the waiting action, which is compared only when it returned true.
  const bool listening = in->listening(waiting);
  for (std::size_t i = 0; i < keyTexts.size(); ++i) {
    if (!keyTexts[i]) continue;
    // The index is the action's enum value, so keyTexts must follow the order of Action.
    const auto action = static_cast<PlayerInput::Action>(i);
    // The key waiting for its new binding shows a mark until one is pressed.
    const std::string shown = listening && waiting == action ? "?" : std::string(platform::keyName(in->key(action)));
    if (keyTexts[i]->text != shown) keyTexts[i]->text = shown;
  }
  if (hint && hint->activeSelf() != listening) hint->SetActive(listening);
  if (rumbleText) {
    const std::string shown = SetLocalizedText::Format(
        LocalizationManager::i().GetText(in->rumbleOn() ? TextKeys::on : TextKeys::off), CASE_TYPE::UPPER_FIRST);
    if (rumbleText->text != shown) rumbleText->text = shown;
  }
}

}  // namespace game
