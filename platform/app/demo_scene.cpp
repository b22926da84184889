#include "platform/app/demo_scene.h"

#include <cmath>
#include <string>

#include "platform/app/command_line.h"
#include "platform/app/engine.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/render/camera.h"
#include "platform/render/camera_shake.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/gui.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

constexpr float kRoadLength = 14.9f;  // one road piece, world units
constexpr float kRoadCentre = 3.1f;
constexpr float kRoadWidth = 7.5f;    // what the camera fits to the screen's width
constexpr float kCameraSpeed = 5.0f;  // units per second up the road

// Flies the camera up the road, gliding from side to side, and shakes it every few seconds.
class DemoCamera : public Component {
 public:
  CameraShake* shake = nullptr;
  float shakeEvery = 3;

  void onFrame() override {
    Camera* cam = object().get<Camera>();
    // The road's width fills the screen's width, whatever the window's shape.
    cam->orthographicSize = kRoadWidth / (2 * cam->aspect());
    t_ += scene().time().frameTime;
    Vec3 p = transform().localPosition;
    p.y += kCameraSpeed * scene().time().frameTime;
    p.x = kRoadCentre + 0.5f * std::sin(t_ * 0.6f);
    transform().localPosition = p;
    sinceShake_ += scene().time().frameTime;
    if (sinceShake_ >= shakeEvery && shake) {
      sinceShake_ = 0;
      shake->Play(
          {.duration = 0.6f, .amplitude = 0.25f, .frequency = 18, .decay = ShakeDecay::EaseOut, .rotation = 1.5f});
    }
  }

 private:
  float t_ = 0;
  float sinceShake_ = 2.2f;  // the first shake comes soon, so a short run shows one
};

// Keeps a few road pieces under the camera: a piece that falls below the view goes to the top.
class DemoRoad : public Component {
 public:
  Transform* camera = nullptr;
  int pieces = 3;

  void onFrame() override {
    float bottom = camera->position().y - kRoadLength * 1.2f;
    Vec3 p = transform().localPosition;
    while (p.y < bottom) p.y += kRoadLength * pieces;
    transform().localPosition = p;
  }
};

// A car driving up its lane a little slower or faster than the camera, swaying as it goes, and
// wrapping round to stay in view.
class DemoCar : public Component {
 public:
  Transform* camera = nullptr;
  float speed = 4;
  float lane = 3;
  float phase = 0;

  void onFrame() override {
    t_ += scene().time().frameTime;
    Vec3 p = transform().localPosition;
    p.y += speed * scene().time().frameTime;
    float cy = camera->position().y;
    if (p.y < cy - 8) p.y += 16;
    if (p.y > cy + 8) p.y -= 16;
    p.x = lane + 0.15f * std::sin(t_ * 1.3f + phase);
    transform().localPosition = p;
    transform().setLocalEulerZ(6 * std::cos(t_ * 1.3f + phase));
  }

 private:
  float t_ = 0;
};

// The button's behaviour: counts clicks, says so, plays the click and gives the camera a kick.
class DemoClicker : public Component {
 public:
  Text* label = nullptr;
  AudioSource* source = nullptr;
  AudioClip* clip = nullptr;
  CameraShake* shake = nullptr;
  int clicks = 0;

  void Click() {
    ++clicks;
    if (label) label->text = "Clicks: " + std::to_string(clicks);
    if (source && clip) source->PlayOneShot(clip);
    if (shake) shake->Play({.duration = 0.25f, .amplitude = 0.12f, .frequency = 30, .decay = ShakeDecay::Linear});
  }
};

// Frame rate and counts in the corner, through the immediate-mode labels. The back key (Escape)
// leaves the demo, as it leaves an app's first screen on a phone.
class DemoOverlay : public Component {
 public:
  void onFrame() override {
    Input* input = scene().service<Input>();
    Application* app = scene().service<Application>();
    if (input && app && input->backKeyWentDown()) app->Quit();
    float dt = scene().time().unscaledFrameTime;
    if (dt > 0) smoothed_ = smoothed_ <= 0 ? dt : smoothed_ * 0.95f + dt * 0.05f;
  }
  void onGui() override {
    char line[128];
    std::snprintf(line, sizeof line, "%.0f fps  frame %lld%s%s", smoothed_ > 0 ? 1.0f / smoothed_ : 0.0f,
                  static_cast<long long>(scene().time().frameCount), focused_ ? "" : "  (no focus)",
                  paused_ ? "  (paused)" : "");
    Gui::Label(scene(), {8, 8, 600, 32}, line);
  }
  // What the host reports, shown and logged so that a window manager's doing can be checked by eye.
  void onFocusChanged(bool hasFocus) override {
    focused_ = hasFocus;
    scene().log().print("Demo: focus ", hasFocus ? "gained" : "lost");
  }
  void onPauseChanged(bool paused) override {
    paused_ = paused;
    scene().log().print("Demo: ", paused ? "paused" : "resumed");
  }

 private:
  float smoothed_ = 0;
  bool focused_ = true;
  bool paused_ = false;
};

}  // namespace

bool buildDemoScene(Engine& engine, const Options&) {
  Scene& s = engine.scene();
  SpriteLibrary& sprites = engine.sprites();

  SceneObject& camObj = s.create("Main Camera");
  camObj.transform.localPosition = {kRoadCentre, 0, -10};
  Camera* cam = camObj.add<Camera>();
  cam->setPixelSize(engine.screenWidth(), engine.screenHeight());
  cam->orthographicSize = kRoadWidth / (2 * cam->aspect());
  cam->backgroundColor = Color::rgb255(38, 70, 48);
  auto* shake = camObj.add<CameraShake>();
  auto* driver = camObj.add<DemoCamera>();
  driver->shake = shake;
  camObj.add<DemoOverlay>();

  // The road: three pieces with verges, end to end.
  for (int i = 0; i < 3; ++i) {
    SceneObject& road = s.create("Road" + std::to_string(i));
    road.transform.localPosition = {kRoadCentre, (i - 1) * kRoadLength, 0};
    road.add<SpriteRenderer>()->sprite = sprites.get("road_city");
    road.add<DemoRoad>()->camera = &camObj.transform;
    for (int side : {-1, 1}) {
      SceneObject& verge = s.create("Verge", &road);
      verge.transform.localPosition = {side * 4.8f, 0, 0};
      auto* v = verge.add<SpriteRenderer>();
      v->sprite = sprites.get("verge_city");
      v->flipX = side > 0;
      v->sortingOrder = 1;
      for (int k = 0; k < 3; ++k) {
        SceneObject& lamp = s.create("Lamp", &verge);
        lamp.transform.localPosition = {0.1f * side, -5 + k * 5.0f, 0};
        lamp.transform.setLocalEulerZ(side > 0 ? 180 : 0);
        auto* l = lamp.add<SpriteRenderer>();
        l->sprite = sprites.get(k == 1 ? "deco_city_hydrant" : "deco_city_lamp");
        l->sortingLayer = 10;
      }
    }
  }

  // Five cars, one per lane, each with its shadow.
  for (int i = 0; i < 5; ++i) {
    SceneObject& car = s.create("Car" + std::to_string(i + 1));
    car.transform.localPosition = {kRoadCentre + (i - 2) * 1.24f, -5.0f + i * 2.6f, 0};
    auto* mover = car.add<DemoCar>();
    mover->camera = &camObj.transform;
    mover->lane = kRoadCentre + (i - 2) * 1.24f;
    mover->speed = kCameraSpeed + (i % 2 ? 0.8f : -0.6f) * (1 + i * 0.2f);
    mover->phase = i * 1.7f;
    SceneObject& shadow = s.create("Shadow", &car);
    shadow.transform.localPosition = {0.08f, -0.1f, 0};
    auto* sh = shadow.add<SpriteRenderer>();
    sh->sprite = sprites.get("shadow_car");
    sh->sortingLayer = 19;
    sh->color = {1, 1, 1, 0.8f};
    auto* body = car.add<SpriteRenderer>();
    body->sprite = sprites.get("car_" + std::to_string(i + 1));
    body->sortingLayer = 20;
  }

  // Greetings in the world, riding with the camera so they stay in view.
  struct Line {
    const char* text;
    float y, size;
    Color color;
  };
  for (const Line& l : {Line{"Lanefire runtime demo", 5.2f, 0.55f, Color::white()},
                        Line{"Straße · Größe · Überholverbot", 4.4f, 0.42f, Color::rgb255(255, 220, 120)},
                        Line{"Привет, водитель!", 3.7f, 0.48f, Color::rgb255(140, 220, 255)}}) {
    SceneObject& o = s.create("Greeting", &camObj);
    o.transform.localPosition = {0, l.y, 10};
    auto* t = o.add<WorldText>();
    t->text = l.text;
    t->size = l.size;
    t->color = l.color;
    t->outlineColor = Color::rgb255(20, 20, 30);
    t->outlineWidth = 0.05f;
    t->sortingLayer = 100;
  }

  // The UI: one button near the bottom that counts clicks.
  SceneObject& canvasObj = s.create("Canvas");
  canvasObj.add<Canvas>();
  SceneObject& buttonObj = s.create("ClickButton", &canvasObj);
  buttonObj.add<RectLayout>()->place({0.5f, 0}, {0, 260}, {560, 200});
  auto* image = buttonObj.add<Image>();
  image->sprite = sprites.get("button");
  image->type = ImageType::Sliced;
  auto* button = buttonObj.add<Button>();
  button->colors.highlighted = {1.0f, 0.9f, 0.75f, 1};
  button->colors.pressed = {0.65f, 0.55f, 0.45f, 1};
  SceneObject& labelObj = s.create("Label", &buttonObj);
  labelObj.add<RectLayout>()->stretch(20, 10, 20, 10);
  auto* label = labelObj.add<Text>();
  label->text = "Click me!";
  label->fontSize = 64;
  label->color = Color::rgb255(60, 30, 10);
  auto* clicker = buttonObj.add<DemoClicker>();
  clicker->label = label;
  clicker->source = buttonObj.add<AudioSource>();
  clicker->clip = engine.audio().clip("ButtonClick");
  clicker->shake = shake;
  button->addListener([clicker] { clicker->Click(); });
  return true;
}

}  // namespace platform
