/*
 * Carries each button press to ComfortSettings, then rewrites the texts from what the settings
 * hold, so no setting is stored here. The sliders are set only on opening, while the texts are
 * also checked on each frame the panel is visible, which picks up a language change.
 */
#include "game/presentation/comfort_panel.h"

#include <string>
#include <string_view>

#include "game/localization/localization_manager.h"
#include "game/localization/set_localized_text.h"
#include "game/localization/text_keys.h"
#include "game/presentation/comfort_settings.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace game {

namespace {

void show(platform::Text* t, std::string_view key) {
  if (!t) return;
  const std::string s = SetLocalizedText::Format(LocalizationManager::i().GetText(key), CASE_TYPE::UPPER_FIRST);
  if (t->text != s) t->text = s;
}

}  // namespace

void ComfortPanel::Open() {
  if (panel) panel->SetActive(true);
  if (const ComfortSettings* c = ComfortSettings::instance) {
    if (musicVolume) musicVolume->show(c->musicVolume());
    if (soundVolume) soundVolume->show(c->soundVolume());
  }
  // All ones cannot equal the number Refresh computes, whose low four bits reach at most 8 + 4 + 2
  // = 14, so Refresh does not return early as unchanged.
  shown_ = ~std::uint64_t{0};
  Refresh();
}

void ComfortPanel::Close() {
  if (panel) panel->SetActive(false);
}

void ComfortPanel::ToggleShake() {
  if (ComfortSettings* c = ComfortSettings::instance) c->setShake(!c->shakeOn());
  Refresh();
}

void ComfortPanel::NextFlashes() {
  if (ComfortSettings* c = ComfortSettings::instance) c->nextFlashes();
  Refresh();
}

void ComfortPanel::ToggleFocusPause() {
  if (ComfortSettings* c = ComfortSettings::instance) c->setPauseOnFocusLoss(!c->pauseOnFocusLoss());
  Refresh();
}

void ComfortPanel::onFrame() {
  if (!panel || !panel->activeInHierarchy()) return;
  if (over && !over->activeInHierarchy()) {
    Close();
    return;
  }
  Refresh();
}

void ComfortPanel::Refresh() {
  const ComfortSettings* c = ComfortSettings::instance;
  if (!c) return;
  // One number for everything the texts depend on: the language and the three settings.
  const std::uint64_t now = LocalizationManager::i().Generation() * 16 + (c->shakeOn() ? 8 : 0) +
                            (c->pauseOnFocusLoss() ? 4 : 0) + static_cast<std::uint64_t>(c->flashes());
  // With generation 3, shake on, focus pause off and soft flashes, the number is 48 + 8 + 0 + 1 =
  // 57.
  if (now == shown_) return;
  shown_ = now;
  show(shakeText, c->shakeOn() ? TextKeys::on : TextKeys::off);
  show(focusPauseText, c->pauseOnFocusLoss() ? TextKeys::on : TextKeys::off);
  // Indexed by the Flashes value, so the order must stay Normal, Soft, Off.
  constexpr std::string_view flashNames[] = {TextKeys::flashes_normal, TextKeys::flashes_soft, TextKeys::off};
  show(flashesText, flashNames[static_cast<int>(c->flashes())]);
}

}  // namespace game
