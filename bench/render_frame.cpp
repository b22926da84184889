// One drawn frame of a busy road at 1080x1920 with the software renderer (what headless
// screenshots and the golden tests use): 300 sprites (road pieces, cars, coins, decorations) and
// 50 texts that do not change, on screen or in the world. The argument is the share of sprites
// turned, in percent: the software renderer rotates through a scratch picture, so turned sprites
// cost several times an upright one. A rolling camera shake turns the whole world (Shake, by
// tenths of a degree). Reports time per frame plus the draw calls and texture switches the frame
// cost.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/assets/resources.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/painter.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"

namespace {

using namespace platform;

struct BusyRoad {
  Log log;
  Random random{7};
  Time time;
  Resources resources{Resources::defaultRoot(), log};
  Scene scene{log, random, time};
  SpriteLibrary sprites{resources, log};
  RenderSystem render{scene, resources, log, sprites, nullptr, 1080, 1920};

  BusyRoad(bool worldTexts, int turnedPercent) {
    log.echoToStderr = false;
    SceneObject& camObj = scene.create("Camera");
    camObj.transform.localPosition = {3.1f, 0, -10};
    Camera* cam = camObj.add<Camera>();
    cam->setPixelSize(1080, 1920);
    cam->orthographicSize = 7.5f / (2 * cam->aspect());
    const char* kinds[] = {
        "car_1",      "car_2",         "car_3", "car_4", "car_5", "coin", "star", "deco_city_lamp", "deco_city_hydrant",
        "shadow_car", "explosion_puff"};
    for (int i = 0; i < 3; ++i) add("road_city", {3.1f, (i - 1) * 14.9f}, 0, 0);
    for (int i = 3; i < 300; ++i) {
      SpriteRenderer& r = add(kinds[i % 11], {random.Range(-0.5f, 6.7f), random.Range(-6.5f, 6.5f)}, 20, i);
      if (i % 100 < turnedPercent) r.transform().setLocalEulerZ(random.Range(-30.0f, 30.0f));
    }
    for (int i = 0; i < 50; ++i) {
      std::string label = "Score " + std::to_string(i * 137) +
                          (i % 5 == 0   ? " · Größe"
                           : i % 7 == 0 ? " · Привет"
                                        : "");
      if (worldTexts) {
        SceneObject& o = scene.create("Text");
        o.transform.localPosition = {random.Range(0.0f, 6.2f), random.Range(-6.0f, 6.0f), 0};
        auto* t = o.add<WorldText>();
        t->text = label;
        t->size = 0.35f;
        t->sortingLayer = 30;
      } else {
        labels.push_back(label);
      }
    }
    if (!worldTexts)
      render.addScreenPass(100, [this](Painter& p) {
        TextStyle s;
        s.pixelSize = 36;
        for (std::size_t i = 0; i < labels.size(); ++i)
          p.drawText(labels[i], {20, 20 + 36.0f * static_cast<float>(i), 1040, 36}, s);
      });
    scene.flush();
  }

  SpriteRenderer& add(const char* sprite, Vec2 at, int layer, int order) {
    SceneObject& o = scene.create(sprite);
    o.transform.localPosition = {at.x, at.y, 0};
    auto* r = o.add<SpriteRenderer>();
    r->sprite = sprites.get(sprite);
    r->sortingLayer = layer;
    r->sortingOrder = order;
    return *r;
  }

  std::vector<std::string> labels;
};

void frame(benchmark::State& state, bool worldTexts) {
  BusyRoad road(worldTexts, static_cast<int>(state.range(0)));
  road.render.render();  // the first frame rasterises every sprite and text; play costs the rest
  for (auto _ : state) {
    ++road.time.frameCount;
    road.render.render();
    benchmark::DoNotOptimize(road.render.stats());
  }
  RenderSystem::Stats s = road.render.stats();
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["textureSwitches"] = s.textureSwitches;
  state.counters["spriteRasterisations"] = road.render.spriteRasterisations();
  state.counters["textRasterisations"] = static_cast<double>(road.render.textRasterisations());
}

// A frame of a camera shake that rolls the picture (the argument in tenths of a degree): the road
// pieces, each about a screen, turn with everything on them.
void BM_RenderFrame_Shake(benchmark::State& state) {
  BusyRoad road(false, 0);
  road.render.render();
  Camera::main->shakeOffset = {0.12f, -0.08f, 0};
  Camera::main->shakeRotation = static_cast<float>(state.range(0)) / 10;
  for (auto _ : state) {
    ++road.time.frameCount;
    road.render.render();
    benchmark::DoNotOptimize(road.render.stats());
  }
  state.counters["drawCalls"] = road.render.stats().drawCalls;
}

void BM_RenderFrame_ScreenTexts(benchmark::State& state) { frame(state, false); }
void BM_RenderFrame_WorldTexts(benchmark::State& state) { frame(state, true); }
BENCHMARK(BM_RenderFrame_ScreenTexts)->Arg(0)->Arg(10)->Arg(33)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrame_WorldTexts)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrame_Shake)->Arg(0)->Arg(5)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
