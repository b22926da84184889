#include "platform/app/engine.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/audio/audio_system.h"
#include "platform/core/hash.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/painter.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_library.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_system.h"

namespace platform {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), random_(config_.seed), resources_(config_.assetRoot, log_) {
  log_.echoToStderr = config_.echoLog;
  store_ = std::make_unique<SettingsStore>(config_.storePath, log_);
  audio_ = std::make_unique<AudioSystem>(log_, resources_,
                                         config_.headless ? AudioSystem::Backend::Silent : AudioSystem::Backend::Mixer);
  scene_ = std::make_unique<Scene>(log_, random_, time_);
  physics_ = std::make_unique<PhysicsWorld>(*scene_);
  ui_ = std::make_unique<UiSystem>(*scene_, input_);
  sprites_ = std::make_unique<SpriteLibrary>(resources_, log_);
  screen_ = std::make_unique<ScreenSize>(ScreenSize{config_.width, config_.height});
  ui_->setScreenSize(config_.width, config_.height);

  Scene& s = *scene_;
  s.provide<Engine>(this);
  s.provide<Input>(&input_);
  s.provide<Resources>(&resources_);
  s.provide<Application>(&application_);
  s.provide<SettingsStore>(store_.get());
  s.provide<AudioSystem>(audio_.get());
  s.provide<PhysicsWorld>(physics_.get());
  s.provide<UiSystem>(ui_.get());
  s.provide<SpriteLibrary>(sprites_.get());
  s.provide<ScreenSize>(screen_.get());
}

Engine::~Engine() {
  // The scene goes first: components may still reach the services while they are destroyed.
  scene_.reset();
  render_.reset();
  physics_.reset();
  ui_.reset();
  audio_.reset();
  if (store_) store_->commit();
}

RenderSystem& Engine::renderer() {
  if (!render_) {
    render_ =
        std::make_unique<RenderSystem>(*scene_, resources_, log_, *sprites_, window_, config_.width, config_.height);
    scene_->provide<RenderSystem>(render_.get());
    render_->addScreenPass(100, [this](Painter& p) { ui_->draw(p); });
  }
  return *render_;
}

void Engine::setScreenSize(int width, int height) {
  config_.width = std::max(1, width);
  config_.height = std::max(1, height);
  *screen_ = {config_.width, config_.height};
  ui_->setScreenSize(config_.width, config_.height);
  if (render_) render_->resize(config_.width, config_.height);
  scene_->forEachObject([&](SceneObject& o) {
    for (Camera* c : o.getAll<Camera>()) c->setPixelSize(config_.width, config_.height);
  });
}

void Engine::setFocus(bool hasFocus) {
  if (!hasFocus) input_.releaseAll();
  scene_->forEachActive([&](Component& c) { c.onFocusChanged(hasFocus); });
}

void Engine::setPaused(bool paused) {
  scene_->forEachActive([&](Component& c) { c.onPauseChanged(paused); });
}

void Engine::physicsStep() {
  Scene& s = *scene_;
  time_.inPhysicsStep = true;
  s.runFirstFrames();
  s.tick(Tick::PhysicsStep);
  physics_->step(time_.fixedDeltaTime);
  time_.fixedTime += time_.fixedDeltaTime;
  ++time_.stepCount;
  time_.inPhysicsStep = false;
  s.flush();
}

void Engine::frame(float seconds) {
  Scene& s = *scene_;
  seconds = std::max(0.0f, seconds);
  time_.unscaledFrameTime = seconds;
  // A scale below zero (or NaN) pauses: game time never runs backwards, and one bad value must not
  // poison every later timestamp.
  const float scale = time_.timeScale > 0 ? time_.timeScale : 0.0f;
  time_.frameTime = seconds * scale;
  time_.time += time_.frameTime;
  time_.unscaledTime += seconds;
  ++time_.frameCount;
  s.inFrame = true;

  input_.beginFrame();
  s.flush();
  ui_->processInput();

  // Fixed steps owed by this frame's game time; a slow frame runs at most maxStepsPerFrame and drops
  // the rest, so the game slows down instead of spiralling.
  accumulator_ += static_cast<double>(time_.frameTime);
  const double step = time_.fixedDeltaTime;
  int steps = 0;
  while (accumulator_ + 1e-9 >= step && steps < time_.maxStepsPerFrame) {
    physicsStep();
    accumulator_ -= step;
    ++steps;
  }
  if (steps == time_.maxStepsPerFrame && accumulator_ >= step) accumulator_ = 0;

  s.runFirstFrames();
  s.tick(Tick::Frame);
  s.scheduler().update();
  s.flush();
  s.runFirstFrames();  // whatever onFrame or deferred work switched on starts before its first tick
  s.tick(Tick::LateFrame);
  audio_->update(time_.unscaledFrameTime);
  if (drawEachFrame) renderer().render();
  // Immediate-mode labels draw through the painter when this frame is drawn.
  s.tick(Tick::Gui);
  store_->commit();
  s.endFrame();
  s.inFrame = false;
}

void Engine::runFrames(int n) {
  for (int i = 0; i < n; ++i) frame(config_.frameTime);
}

void Engine::setWindow(SDL_Window* window) {
  window_ = window;
  if (render_) render_->setWindow(window);  // the scene asked to draw before the window came
}

void Engine::runSeconds(double seconds) {
  int n = static_cast<int>(std::ceil(seconds / config_.frameTime - 1e-6));
  runFrames(std::max(0, n));
}

std::uint64_t Engine::stateHash() const {
  // FNV-1a over creation order: active flag, tag and world position of every object.
  std::uint64_t h = kFnvOffset;
  auto mix = [&](const void* data, std::size_t n) { h = fnv1a(h, data, n); };
  scene_->forEachObject([&](const SceneObject& o) {
    unsigned char active = o.activeInHierarchy() ? 1 : 0;
    mix(&active, 1);
    mix(o.tag.data(), o.tag.size());
    Vec3 p = o.transform.position();
    float xyz[3] = {p.x, p.y, p.z};
    for (float& f : xyz)
      if (f == 0) f = 0;  // -0 and 0 are the same place
    mix(xyz, sizeof xyz);
  });
  return h;
}

}  // namespace platform
