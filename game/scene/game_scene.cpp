#include "game/scene/game_scene.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <vector>

#include "game/game.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"
#include "game/scene/screen_switch.h"
#include "platform/app/engine.h"
#include "platform/app/scene_loader.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_system.h"

namespace game {

using namespace platform;

namespace {

// What one subsystem needs of another, once both are built.
void wire(SceneContext& ctx) {
  auto* sw = ctx.out.canvas->add<ScreenSwitch>();
  sw->whileStopped = {ctx.out.startScreen, ctx.out.shopStage};
  sw->whilePlaying = {ctx.out.hud};
  sw->cover = ctx.out.instructions;

  ctx.stop->pauseUI = ctx.out.pausePanel;
  ctx.stop->settingsUI = ctx.out.settingsPanel;
  ctx.stop->pauseButton = ctx.out.pauseButton;
  ctx.stop->settingsButton = ctx.out.settingsButton;
}

constexpr const char* kTuningFile = "scene/tuning.json";

}  // namespace

bool GameScene::loadTuning(Engine& engine, Tuning& out, std::string& error) {
  auto text = engine.resources().readFile(kTuningFile);
  if (!text) {
    error = std::string(engine.resources().path(kTuningFile)) + ": cannot be read";
    return false;
  }
  return parseTuning(*text, engine.resources().path(kTuningFile), out, error);
}

namespace {

// The builders, in the order objects are made in, which is the order they update in: keep it.
using Builder = void (*)(SceneContext&);
constexpr Builder kBuilders[] = {
    buildControllers,
    buildCamera,
    buildRoad,
    buildRiver,
    buildPools,
    buildWeapons,
    buildTraffic,
    buildBosses,
    buildHazards,
    buildPlayer,
    buildScreens,
    buildShop,
    buildQuests,
    buildTrophies,
    buildBounties,
    // Under the pause and settings panels: they open over a run's screens, never the other way.
    buildHealth,
    buildPanels,
    buildMenus,
    buildOnboarding,
    buildAudio,
    buildPowerUps,
    buildAds,
};

// Once every builder has run: the wiring and the pools' last checks. On bad tuning false comes
// back, the reason logged and in `error`.
bool finishObjects(Engine& engine, SceneContext& ctx, std::string* error) {
  wire(ctx);
  std::string why;
  if (ctx.finishPools(why)) return true;
  why = std::string(engine.resources().path(kTuningFile)) + ": " + why;
  engine.log().write(why);
  if (error) *error = why;
  return false;
}

// Every object of the scene, not yet created (no onCreate has run). On bad tuning nothing is left
// built and false comes back, the reason logged and in `error`.
bool makeObjects(Engine& engine, SceneContext& ctx, std::string* error) {
  const std::vector<SceneObject*> before = engine.scene().roots();
  for (Builder b : kBuilders) b(ctx);
  if (finishObjects(engine, ctx, error)) return true;
  // Nothing has been created yet, so taking the new objects down again leaves the scene as it was.
  for (SceneObject* root : engine.scene().roots())
    if (std::find(before.begin(), before.end(), root) == before.end()) engine.scene().destroy(*root);
  return false;
}

// What loading the scene costs, in milliseconds on a desktop of 2024 (a window 720 pixels wide,
// two raster workers): the loading bar's shares. Rasterising every sprite is most of it; making
// the objects, creating them (the pools fill here) and walking them for their sprites are a few
// milliseconds each; each music track is a minute of synthesis.
constexpr double kObjectsCost = 8;
constexpr double kCreationCost = 6;
constexpr double kSpritesCost = 400;
constexpr double kMusicTrackCost = 150;
// The work one call of a sliced step does: small enough that a frame on a busy machine runs a few.
constexpr std::size_t kComponentsPerSlice = 400;
constexpr std::size_t kLabelsPerSlice = 40;

}  // namespace

void GameScene::startMusic(Engine& engine) {
  AudioSystem& audio = engine.audio();
  if (audio.backend() != AudioSystem::Backend::Mixer) return;
  // One at a time: a track's synthesis holds some tens of megabytes of samples until it is
  // converted, and three at once set the game's peak memory.
  for (std::string_view track : kMusicTracks) {
    const AudioClip* clip = audio.clip(track);
    if (!clip) continue;
    auto converted = std::make_shared<AudioSystem::Converted>();
    engine.scenes().ahead(
        std::string(track),
        [&audio, clip, converted] {
          *converted = audio.convertForMixer(*clip);
          // Tens of megabytes of float samples, given back here rather than in a frame.
          if (converted->chunk || converted->stream) clip->releaseSamples();
        },
        [&audio, clip, converted] { audio.adoptConverted(*clip, std::move(*converted)); });
  }
}

bool GameScene::build(Engine& engine, const Tuning& tuning, std::string* error, GameSceneObjects* out) {
  SceneContext ctx(engine, tuning);
  if (!makeObjects(engine, ctx, error)) return false;
  engine.scene().flush();
  for (std::string_view track : kMusicTracks) engine.audio().preload(engine.audio().clip(track));
  if (out) *out = ctx.out;
  return true;
}

void GameScene::load(Engine& engine, LoadPlan& plan, std::function<void(GameSceneObjects&)> built) {
  struct Loading {
    Tuning tuning;
    std::unique_ptr<SceneContext> ctx;
  };
  auto state = std::make_shared<Loading>();
  startMusic(engine);
  // The objects, a builder a step.
  constexpr std::size_t kBuilderCount = std::size(kBuilders);
  const double builderCost = kObjectsCost / (kBuilderCount + 1);
  plan.step(builderCost, [&engine, state] {
    std::string why;
    if (!loadTuning(engine, state->tuning, why)) {
      engine.log().write(why);
      return false;
    }
    state->ctx = std::make_unique<SceneContext>(engine, state->tuning);
    kBuilders[0](*state->ctx);
    return true;
  });
  for (std::size_t i = 1; i < kBuilderCount; ++i)
    plan.step(builderCost, [state, i] {
      kBuilders[i](*state->ctx);
      return true;
    });
  plan.step(builderCost, [&engine, state, built = std::move(built)] {
    if (!finishObjects(engine, *state->ctx, nullptr)) return false;
    if (built) built(state->ctx->out);
    // A run's song still being made when the run starts is started once it is ready, rather than
    // made on this thread in the middle of a frame (and beside the one making it).
    if (SceneObject* music = engine.scene().find("Audio/Music"))
      if (auto* player = music->get<PlayMusic>())
        player->ready = [&engine](const AudioClip& clip) {
          return engine.scenes().aheadState(clip.name()) != SceneLoader::Ahead::Pending;
        };
    return true;
  });
  // Creation (the pools fill here), a share of the components at a time; how far along it is, by
  // the objects made so far against those there were to start with (pools add more as they go).
  plan.sliced(kCreationCost * 0.7, [&engine, first = std::size_t{0}]() mutable {
    Scene& scene = engine.scene();
    if (first == 0) first = std::max<std::size_t>(1, scene.objectCount());
    if (scene.flushSome(kComponentsPerSlice)) return 1.0;
    return std::min(0.95, 0.5 * static_cast<double>(scene.objectCount()) / static_cast<double>(first));
  });
  // The labels read in the player's language now, so that the glyphs of the screens can be made
  // behind the loading screen; each label's first frame writes the same text again.
  plan.sliced(kCreationCost * 0.3,
              [&engine, labels = std::vector<SetLocalizedText*>{}, next = std::size_t{0}, listed = false]() mutable {
                if (!listed) {
                  engine.scene().forEachObject([&](SceneObject& o) {
                    for (SetLocalizedText* label : o.getAll<SetLocalizedText>()) labels.push_back(label);
                  });
                  listed = true;
                }
                for (const std::size_t end = std::min(labels.size(), next + kLabelsPerSlice); next < end; ++next)
                  labels[next]->LocalizeText();
                return labels.empty() ? 1.0 : static_cast<double>(next) / static_cast<double>(labels.size());
              });
  plan.sprites(kSpritesCost);
  // Last, as it holds back whatever follows it: the menu's song, most likely made while the
  // loading screen waited.
  if (engine.scenes().aheadState(kMusicTracks[0]) != SceneLoader::Ahead::Unknown)
    plan.await(kMusicTrackCost, [&engine] {
      return engine.scenes().aheadState(kMusicTracks[0]) == SceneLoader::Ahead::Done ? 1.0 : 0.0;
    });
}

bool GameScene::build(Engine& engine, std::string* error, GameSceneObjects* out) {
  Tuning tuning;
  std::string why;
  if (!loadTuning(engine, tuning, why)) {
    engine.log().write(why);
    if (error) *error = why;
    return false;
  }
  return build(engine, tuning, error, out);
}

}  // namespace game
