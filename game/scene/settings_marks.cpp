/*
 * Repaints the language buttons when the table's generation moves on, and a switch when its mute
 * flag differs from the state painted last.
 */
#include "game/scene/settings_marks.h"

#include "game/audio/audio_cotroller.h"
#include "game/localization/localization_manager.h"
#include "game/scene/ui_kit.h"
#include "platform/ui/image.h"

namespace game {

void SettingsMarks::onFrame() {
  const LocalizationManager& table = LocalizationManager::i();
  if (table.Generation() != generation_) {
    generation_ = table.Generation();
    for (const Language& l : languages)
      if (l.button) l.button->color = l.code == table.CurrentLanguage() ? ui::kAccent : ui::kPanel;
  }
  const AudioCotroller* audio = AudioCotroller::instance;
  // The remembered states stay untouched here, and their starting -1 matches neither 0 nor 1, so
  // both switches are painted on the first frame that has audio.
  if (!audio) return;
  const int musicOn = audio->audioMute ? 0 : 1;
  const int soundsOn = audio->soundMute ? 0 : 1;
  if (music && musicOn != musicOn_) music->color = musicOn ? ui::kGo : ui::kPanel;
  if (sounds && soundsOn != soundsOn_) sounds->color = soundsOn ? ui::kGo : ui::kPanel;
  musicOn_ = musicOn;
  soundsOn_ = soundsOn;
}

}  // namespace game
