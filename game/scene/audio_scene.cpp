// The game's sound: the music source and the effect sources with their clips, the mute controller,
// and the settings panel's music and sound switches.
#include <functional>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"
#include "platform/app/engine.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_layout.h"

namespace game {

using namespace platform;

namespace {

AudioSource* source(SceneObject& o, float volume) {
  auto* s = o.add<AudioSource>();
  s->volume = volume;
  return s;
}

// A switch of the settings panel: the button's own icon is the "on" picture; an "off" picture
// over it takes turns with it.
void wireSwitch(SceneContext& ctx, const char* row, const char* offIcon, SceneObject*& on, SceneObject*& off,
                std::function<void()> flip) {
  SceneObject* toggle =
      ctx.out.settingsPanel ? ctx.out.settingsPanel->find(std::string("Panel/Box/") + row + "/Toggle") : nullptr;
  if (!toggle) return;
  on = toggle->find("Icon");
  const Vec2 size = on ? on->get<RectLayout>()->sizeDelta : Vec2{93, 93};
  off = &ctx.ui.node(*toggle, "IconOff", {0.5f, 0.5f}, {0, 0}, size);
  ctx.ui.image(*off, offIcon)->raycastTarget = false;
  off->SetActive(false);
  toggle->get<Button>()->addListener(std::move(flip));
}

}  // namespace

void buildAudio(SceneContext& ctx) {
  Scene& scene = ctx.scene;
  AudioSystem& audio = ctx.engine.audio();
  SceneObject& root = scene.create("Audio");

  SceneObject& musicObject = scene.create("Music", &root);
  AudioSource* musicSource = source(musicObject, 0.6f);
  musicSource->loop = true;
  musicSource->bus = AudioBus::Music;  // the player's music volume; every other source is on the sound bus
  auto* music = musicObject.add<PlayMusic>();
  // Made ready by the scene's build or its load (GameScene), not here.
  music->menuMusic = audio.clip(kMusicTracks[0]);
  music->BattleMusic = audio.clip(kMusicTracks[1]);
  music->BossBattleMusic = audio.clip(kMusicTracks[2]);

  SceneObject& clicks = scene.create("ButtonClick", &root);
  std::vector<AudioSource*> effects = {source(clicks, 0.8f)};
  auto* click = clicks.add<ButtonClick>();
  click->buttonClick = audio.clip("ButtonClick");
  click->buttonBuy = audio.clip("ButtonBuy");
  click->coinSound = audio.clip("Coin");
  click->resultSound = audio.clip("Result");
  click->enemyShot = audio.clip("EnemyShot");
  click->policeShot = audio.clip("PoliceShot");
  click->playerHit = audio.clip("PlayerHit");
  click->playerDeath = audio.clip("PlayerDeath");
  click->collectRewardSound = audio.clip("CollectReward");

  SceneObject& bangs = scene.create("ExplosionSound", &root);
  effects.push_back(source(bangs, 0.9f));
  auto* explosions = bangs.add<ExplosionSound>();
  // The random pick never lands on a list's last entry, so each list ends with a repeat of its
  // first clip: every distinct clip gets its turn.
  explosions->ExplosionsNormal = {audio.clip("ExplosionNormal1"), audio.clip("ExplosionNormal2"),
                                  audio.clip("ExplosionNormal3"), audio.clip("ExplosionNormal4"),
                                  audio.clip("ExplosionNormal1")};
  explosions->ExplosionBoss = {audio.clip("ExplosionBoss1"), audio.clip("ExplosionBoss2"),
                               audio.clip("ExplosionBoss1")};
  explosions->CarDrops = {audio.clip("CarDrop1"), audio.clip("CarDrop2"), audio.clip("CarDrop1")};
  explosions->rocket = audio.clip("Rocket");

  // Played several times a second: kept under the rest of the mix.
  SceneObject& shots = scene.create("PlayerShot", &root);
  effects.push_back(source(shots, 0.45f));
  shots.add<PlayerShot>()->gunShot = audio.clip("GunShot");

  SceneObject& pickups = scene.create("PowerupSounds", &root);
  auto* jingles = pickups.add<PowerupSounds>();
  jingles->pickupSource = source(pickups, 0.85f);
  effects.push_back(jingles->pickupSource);
  jingles->MagnetPickup = audio.clip("MagnetPickup");
  jingles->NitroPickup = audio.clip("NitroPickup");
  jingles->LaserPickup = audio.clip("LaserPickup");
  jingles->RocketPickup = audio.clip("RocketPickup");
  jingles->HeathPickup = audio.clip("HealthPickup");
  jingles->RevivePickup = audio.clip("RevivePickup");
  jingles->RapidShotPickup = audio.clip("RapidShotPickup");

  auto* mutes = root.add<AudioCotroller>();
  mutes->audioMusic = {musicSource};
  mutes->audioSounds = effects;
  // A switch is remembered at once: the whole game is saved, as any settings change would be.
  auto save = [] {
    if (SaveController::instance) SaveController::instance->SaveGame();
  };
  // Opening the settings during a run gives way to the menu music; closing them goes back to the
  // run's (or the boss's) music.
  SceneObject* canvas = ctx.out.canvas;
  for (SceneObject* b : {ctx.out.settingsButton, canvas ? canvas->find("StartScreen/MenuSettingsButton") : nullptr,
                         ctx.out.pausePanel ? ctx.out.pausePanel->find("Panel/Box/SettingsButton") : nullptr})
    if (Button* button = b ? b->get<Button>() : nullptr) button->addListener([music] { music->SettingsCliced(); });
  if (SceneObject* close = ctx.out.settingsPanel ? ctx.out.settingsPanel->find("Panel/Box/CloseButton") : nullptr)
    close->get<Button>()->addListener([music] { music->ReturnToGameClicked(); });

  wireSwitch(ctx, "MusicRow", "icon_music_off", mutes->MusicOn, mutes->MusicOff, [mutes, save] {
    mutes->SetAudioMusicMute(!mutes->audioMute);
    save();
  });
  wireSwitch(ctx, "SoundsRow", "icon_sound_off", mutes->SoundOn, mutes->SoundOff, [mutes, save] {
    mutes->SetSoundMute(!mutes->soundMute);
    save();
  });
}

}  // namespace game
