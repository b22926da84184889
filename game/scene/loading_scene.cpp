// The loading screen: the game's name over its art, a strip of road with a start line and a
// chequered finish for the bar's two ends, the player's car that drives from one to the other as
// the game loads, and the percentage under it.
#include "game/scene/loading_scene.h"

#include "game/flow/load_scene.h"
#include "game/localization/localization_controller.h"
#include "game/localization/text_keys.h"
#include "game/scene/ui_kit.h"
#include "platform/app/engine.h"
#include "platform/ui/canvas.h"

namespace game {

using namespace platform;

namespace {

constexpr float kBarLength = 820;  // reference pixels between the start line and the finish
constexpr float kBarY = -450;      // the bar's centre below the screen's
constexpr float kPercentSize = 72;
constexpr float kPercentWidth = 400;
constexpr Color kRoad = Color::rgb255(58, 62, 78);
constexpr Color kLine = Color::rgb255(236, 236, 244);

// The finish: two rows of squares, the colours taking turns.
void chequer(ui::Kit& ui, SceneObject& parent, float height) {
  constexpr int kRows = 4, kColumns = 2;
  const float side = height / kRows;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      SceneObject& square =
          ui.node(parent, "Square", {0.5f, 0.5f}, {(c - 0.5f) * side, (r - (kRows - 1) * 0.5f) * side}, {side, side});
      ui.rect(square, (r + c) % 2 ? ui::kInk : kLine)->raycastTarget = false;
    }
}

}  // namespace

LoadingSceneObjects LoadingScene::build(Engine& engine, int sceneToLoad) {
  Scene& scene = engine.scene();
  ui::Kit ui(scene, engine.sprites());
  LoadingSceneObjects out;

  SceneObject& root = scene.create("Loading");
  // The string table, in the player's language, before the label below reads it.
  root.add<LocalizationController>();
  SceneObject& canvasObj = scene.create("LoadingCanvas", &root);
  canvasObj.tag = "UI";
  canvasObj.add<Canvas>();
  out.canvas = &canvasObj;

  // Every glyph the percentage will need, drawn once under the opaque background, so they are made
  // with the first picture rather than one new digit in the middle of a later frame.
  SceneObject& digits = ui.node(canvasObj, "Digits", {0.5f, 0.5f}, {0, kBarY - 130}, {1000, 100});
  Text* allDigits = ui.text(digits, "0123456789%", kPercentSize, ui::kText);
  allDigits->bestFit = false;  // at the percentage's own size
  allDigits->wrap = false;
  SceneObject& background = ui.fill(canvasObj, "Background");
  ui.rect(background, ui::kInk)->raycastTarget = false;
  SceneObject& art = ui.node(canvasObj, "Art", {0.5f, 0.5f}, {0, 210}, {760, 760});
  ui.image(art, "logo_art")->raycastTarget = false;
  SceneObject& title = ui.node(canvasObj, "Title", {0.5f, 0.5f}, {0, -180}, {960, 150});
  Text* name = ui.text(title, "LANEFIRE", 124, ui::kAccent);  // the name, the same in every language
  name->outlineWidth = 8;
  name->outlineColor = Color::black();

  SceneObject& caption = ui.node(canvasObj, "Caption", {0.5f, 0.5f}, {0, kBarY + 130}, {900, 90});
  ui.label(caption, TextKeys::loading, 56, CASE_TYPE::UPPER, ui::kText)->bestFit = true;

  // The road strip the car drives along, its dashes, and the two ends.
  SceneObject& bar = ui.panel(canvasObj, "Bar", {0.5f, 0.5f}, {0, kBarY}, {kBarLength + 160, 120}, kRoad);
  bar.get<Image>()->raycastTarget = false;
  constexpr int kDashes = 9;
  for (int i = 0; i < kDashes; ++i) {
    const float x = -kBarLength * 0.5f + kBarLength * (static_cast<float>(i) + 0.5f) / kDashes;
    SceneObject& dash = ui.node(bar, "Dash", {0.5f, 0.5f}, {x, 0}, {44, 8});
    ui.rect(dash, Color{1, 1, 1, 0.35f})->raycastTarget = false;
  }
  SceneObject& start = ui.node(bar, "Start", {0.5f, 0.5f}, {-kBarLength * 0.5f, 0}, {12, 96});
  ui.rect(start, kLine)->raycastTarget = false;
  SceneObject& finish = ui.node(bar, "Finish", {0.5f, 0.5f}, {kBarLength * 0.5f, 0}, {48, 96});
  chequer(ui, finish, 96);
  // Nose to the right, the way it drives.
  SceneObject& car = ui.node(bar, "Car", {0.5f, 0.5f}, {-kBarLength * 0.5f, 0}, {92, 150});
  car.transform.setLocalEulerZ(-90);
  ui.image(car, "car_1")->raycastTarget = false;

  SceneObject& percent = ui.node(canvasObj, "Percent", {0.5f, 0.5f}, {0, kBarY - 130}, {kPercentWidth, 100});
  Text* progressText = ui.text(percent, "0%", kPercentSize, ui::kText);

  auto* loader = root.add<LoadScene>();
  loader->progressText = progressText;
  loader->index = sceneToLoad;
  loader->progressStart = start.get<RectLayout>();
  loader->progressEnd = finish.get<RectLayout>();
  loader->progressCar = car.get<RectLayout>();
  out.loader = loader;
  scene.flush();
  return out;
}

}  // namespace game
