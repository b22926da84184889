/*
 * Runs the loading screen as one sequence. The first frame measures the bar and starts the
 * sequence, which waits, requests the scene and then polls the load once a frame, turning its
 * progress into a share that places the car and the text. The bar has to be measured first,
 * because Show only multiplies the stored distance by the share.
 */
#include "game/flow/load_scene.h"

#include <algorithm>
#include <cstdio>

#include "platform/app/scene_loader.h"
#include "platform/core/scene.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"

namespace game {

// A progress of 0.45 fills half the bar. The clamp holds the share at 1 while progress goes from
// 0.9 to 1, so the car stays within the bar.
float LoadScene::BarShare(float loadProgress) { return std::clamp(loadProgress / kLoadedProgress, 0.0f, 1.0f); }

void LoadScene::FormatPercent(float share, char* out, int size) {
  // Truncated, not rounded: the text never says 100% before the bar is full.
  std::snprintf(out, static_cast<std::size_t>(size), "%d%%", static_cast<int>(share * 100.0f));
}

void LoadScene::onFirstFrame() {
  if (progressStart && progressEnd)
    progressBarDistance = progressEnd->anchoredPosition.x - progressStart->anchoredPosition.x;
  LoadLevel(index);
}

void LoadScene::LoadLevel(int sceneIndex) { startSequence(Loading(sceneIndex)); }

void LoadScene::Show(float share) {
  if (progressCar && progressStart)
    progressCar->anchoredPosition.x = progressStart->anchoredPosition.x + share * progressBarDistance;
  if (progressText) {
    char text[16];
    FormatPercent(share, text, sizeof text);
    if (progressText->text != text) progressText->text = text;
  }
}

platform::Sequence LoadScene::Loading(int sceneIndex) {
  co_await platform::waitSeconds(kWaitBeforeLoading);
  auto* scenes = scene().service<platform::SceneLoader>();
  // A missing loader service and a refused load both end up as null and take the same way out
  // below.
  platform::SceneLoad* load = scenes ? scenes->loadAsync(sceneIndex) : nullptr;
  if (!load) {
    scene().log().print("LoadScene: there is no scene ", sceneIndex, " to load");
    co_return;
  }
  // Once the new scene has taken over, this one (and this sequence) is gone.
  while (!load->isDone() && !load->failed()) {
    const float share = BarShare(load->progress());
    char line[32];
    std::snprintf(line, sizeof line, "progress: %g", static_cast<double>(share * 100.0f));
    scene().log().print(line);
    Show(share);
    co_await platform::nextFrame();
  }
}

}  // namespace game
