#include "platform/app/engine.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/app/scene_loader.h"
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

Engine::Stage::~Stage() {
  // The scene goes first: its components may still reach its physics and UI while they go.
  scene.reset();
  physics.reset();
  ui.reset();
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), random_(config_.seed), resources_(config_.assetRoot, log_) {
  log_.echoToStderr = config_.echoLog;
  store_ = std::make_unique<SettingsStore>(config_.storePath, log_);
  audio_ = std::make_unique<AudioSystem>(log_, resources_,
                                         config_.headless ? AudioSystem::Backend::Silent : AudioSystem::Backend::Mixer);
  sprites_ = std::make_unique<SpriteLibrary>(resources_, log_);
  screen_ = std::make_unique<ScreenSize>(ScreenSize{config_.width, config_.height});
  loader_ = std::make_unique<SceneLoader>(*this);
  stage_ = makeStage();
}

std::unique_ptr<Engine::Stage> Engine::makeStage() {
  auto stage = std::make_unique<Stage>();
  stage->scene = std::make_unique<Scene>(log_, random_, stage->time);
  stage->physics = std::make_unique<PhysicsWorld>(*stage->scene);
  stage->ui = std::make_unique<UiSystem>(*stage->scene, input_);
  stage->ui->setScreenSize(config_.width, config_.height);

  Scene& s = *stage->scene;
  s.provide<Engine>(this);
  s.provide<Input>(&input_);
  s.provide<Resources>(&resources_);
  s.provide<Application>(&application_);
  s.provide<SettingsStore>(store_.get());
  s.provide<AudioSystem>(audio_.get());
  s.provide<PhysicsWorld>(stage->physics.get());
  s.provide<UiSystem>(stage->ui.get());
  s.provide<SpriteLibrary>(sprites_.get());
  s.provide<ScreenSize>(screen_.get());
  s.provide<SceneLoader>(loader_.get());
  if (render_) s.provide<RenderSystem>(render_.get());
  return stage;
}

void Engine::beginNextStage() {
  next_ = makeStage();
  // Immediate-mode labels keep drawing for the scene on screen, not the one being built.
  stage_->ui->makeCurrent();
}

void Engine::promoteNextStage() {
  if (!next_) return;
  // The old scene goes before the new one takes the screen: its controllers let go of their
  // single instances, and nothing of it is drawn or ticked again.
  stage_ = std::move(next_);
  stage_->ui->makeCurrent();
  stage_->ui->setScreenSize(config_.width, config_.height);
  if (render_) render_->setScene(*stage_->scene);
}

void Engine::dropNextStage() { next_.reset(); }

Engine::~Engine() {
  // Loading threads stop first; then the scenes, before the services they may still reach while
  // they are destroyed.
  loader_.reset();
  next_.reset();
  stage_.reset();
  render_.reset();
  audio_.reset();
  if (store_) store_->commit();
}

RenderSystem& Engine::renderer() {
  if (!render_) {
    render_ = std::make_unique<RenderSystem>(*stage_->scene, resources_, log_, *sprites_, window_, config_.width,
                                             config_.height);
    stage_->scene->provide<RenderSystem>(render_.get());
    if (next_) next_->scene->provide<RenderSystem>(render_.get());
    render_->addScreenPass(100, [this](Painter& p) { stage_->ui->draw(p); });
  }
  return *render_;
}

void Engine::setScreenSize(int width, int height) {
  config_.width = std::max(1, width);
  config_.height = std::max(1, height);
  *screen_ = {config_.width, config_.height};
  if (render_) render_->resize(config_.width, config_.height);
  for (Stage* stage : {stage_.get(), next_.get()}) {
    if (!stage) continue;
    stage->ui->setScreenSize(config_.width, config_.height);
    stage->scene->forEachObject([&](SceneObject& o) {
      for (Camera* c : o.getAll<Camera>()) c->setPixelSize(config_.width, config_.height);
    });
  }
}

void Engine::setFocus(bool hasFocus) {
  if (!hasFocus) input_.releaseAll();
  stage_->scene->forEachActive([&](Component& c) { c.onFocusChanged(hasFocus); });
}

void Engine::setPaused(bool paused) {
  stage_->scene->forEachActive([&](Component& c) { c.onPauseChanged(paused); });
}

void Engine::physicsStep() {
  Scene& s = *stage_->scene;
  Time& time_ = stage_->time;
  time_.inPhysicsStep = true;
  s.runFirstFrames();
  s.tick(Tick::PhysicsStep);
  stage_->physics->step(time_.fixedDeltaTime);
  time_.fixedTime += time_.fixedDeltaTime;
  ++time_.stepCount;
  time_.inPhysicsStep = false;
  s.flush();
}

void Engine::frame(float seconds) {
  // Before anything of the frame: a scene loading behind this one gets its share of the time (its
  // uploads come before this frame's drawing, never wait for it), and takes over once it is ready.
  loader_->update();
  frameTimes.mark(FramePhase::Load);
  Scene& s = *stage_->scene;
  Time& time_ = stage_->time;
  double& accumulator_ = stage_->accumulator;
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
  stage_->ui->processInput();
  frameTimes.mark(FramePhase::Logic);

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
  frameTimes.mark(FramePhase::Physics);

  s.runFirstFrames();
  s.tick(Tick::Frame);
  s.scheduler().update();
  s.flush();
  s.runFirstFrames();  // whatever onFrame or deferred work switched on starts before its first tick
  s.tick(Tick::LateFrame);
  audio_->update(time_.unscaledFrameTime);
  frameTimes.mark(FramePhase::Logic);
  if (drawEachFrame) renderer().render();
  frameTimes.mark(FramePhase::Draw);
  // Immediate-mode labels draw through the painter when this frame is drawn.
  s.tick(Tick::Gui);
  store_->commit();
  s.endFrame();
  s.inFrame = false;
  frameTimes.mark(FramePhase::Labels);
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
  stage_->scene->forEachObject([&](const SceneObject& o) {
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
