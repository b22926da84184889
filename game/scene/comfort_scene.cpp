// The comfort panel, over the settings panel: the volume sliders and the switches for screen shake,
// the flashes and the pause on focus loss; and the settings they keep, wired to what they change.
#include <string>

#include "game/game.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"
#include "platform/animation/animator.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"

namespace game {

using namespace platform;

namespace {

// A slider as wide as the row: a dark groove, the value's fill and a handle, all one button, so
// it takes the focus and the touch as the other rows' buttons do.
Slider* slider(SceneContext& ctx, SceneObject& row, std::function<void(float)> onChanged) {
  SceneObject& track = ctx.ui.node(row, "Slider", {0.5f, 0}, {0, 10}, {720, 84});
  Image* groove = ctx.ui.image(track, "hp_bar", ui::kInk, ImageType::Sliced);
  auto* button = track.add<Button>();
  button->targetImage = groove;
  SceneObject& fillObject = ctx.ui.fill(track, "Fill", 10);
  Image* fill = ctx.ui.image(fillObject, "hp_bar", ui::kAccent, ImageType::Filled);
  fill->raycastTarget = false;
  SceneObject& handle = ctx.ui.node(track, "Handle", {0, 0.5f}, {0, 0}, {56, 116});
  handle.get<RectLayout>()->pivot = {0.5f, 0.5f};
  ctx.ui.image(handle, "button", ui::kText, ImageType::Sliced)->raycastTarget = false;
  auto* s = track.add<Slider>();
  s->fill = fill;
  s->handle = handle.get<RectLayout>();
  s->onChanged = std::move(onChanged);
  return s;
}

}  // namespace

void buildComfortPanel(SceneContext& ctx) {
  SceneObject& root = ctx.ui.fill(*ctx.out.canvas, "ComfortUI");
  ctx.out.comfortPanel = &root;
  auto* settings = root.add<ComfortSettings>();
  settings->shake = ctx.shake;
  // The flashes fade as a whole through a group's alpha, so their clips stay as they are.
  settings->flashOverlays = {ctx.health->DamageGradient->object().add<CanvasGroup>(),
                             ctx.health->HealGradient->object().add<CanvasGroup>()};

  auto* comfort = root.add<ComfortPanel>();
  SceneObject& panel = ctx.ui.fill(root, "Panel");
  comfort->panel = &panel;
  ctx.ui.dimmer(panel);
  SceneObject& box =
      ctx.ui.panel(panel, "Box", {0.5f, 0.5f}, {0, 0}, {900, 1560});  // as the settings panel, which it covers
  SceneObject& title = ctx.ui.node(box, "Title", {0.5f, 1}, {0, -70}, {560, 140});
  ctx.ui.label(title, TextKeys::comfort, 88);
  ctx.ui.button(box, "CloseButton", {1, 1}, {-30, -30}, {120, 120}, ui::kPanel, "icon_close", "",
                [comfort] { comfort->Close(); });

  // The volumes: the name above, the slider under it. The names read as written (sentence case, as
  // German and Russian want), not capitalised word by word.
  auto volumeRow = [&](const char* name, float y, std::string_view key, std::function<void(float)> onChanged) {
    SceneObject& r = ctx.ui.node(box, name, {0.5f, 1}, {0, y}, {780, 200});
    SceneObject& l = ctx.ui.node(r, "Label", {0.5f, 1}, {0, 0}, {780, 90});
    ctx.ui.label(l, key, 60, CASE_TYPE::UNFORMATTED, ui::kText, TextAlign::MiddleLeft);
    return slider(ctx, r, std::move(onChanged));
  };
  comfort->musicVolume = volumeRow("MusicVolumeRow", -240, TextKeys::music_volume, [](float v) {
    if (ComfortSettings::instance) ComfortSettings::instance->setMusicVolume(v);
  });
  comfort->soundVolume = volumeRow("SoundVolumeRow", -470, TextKeys::sound_volume, [](float v) {
    if (ComfortSettings::instance) ComfortSettings::instance->setSoundVolume(v);
  });

  // A switch: what it is on the left, its button on the right, the button's text set by the panel.
  auto switchRow = [&](const char* name, float y, std::string_view key, std::function<void()> onClick) {
    SceneObject& r = ctx.ui.node(box, name, {0.5f, 1}, {0, y}, {780, 150});
    SceneObject& l = ctx.ui.node(r, "Label", {0, 0.5f}, {0, 0}, {460, 130});
    ctx.ui.label(l, key, 60, CASE_TYPE::UNFORMATTED, ui::kText, TextAlign::MiddleLeft);
    Button* b = ctx.ui.button(r, "Switch", {1, 0.5f}, {0, 0}, {300, 130}, ui::kPanel, "", "", std::move(onClick));
    SceneObject& t = ctx.scene.create("Label", &b->object());
    t.tag = "UI";
    t.add<RectLayout>()->stretch(16, 8, 16, 8);
    return ctx.ui.text(t, "", 56);
  };
  comfort->shakeText = switchRow("ShakeRow", -730, TextKeys::screen_shake, [comfort] { comfort->ToggleShake(); });
  comfort->flashesText = switchRow("FlashesRow", -920, TextKeys::flashes, [comfort] { comfort->NextFlashes(); });
  comfort->focusPauseText =
      switchRow("FocusPauseRow", -1110, TextKeys::pause_on_focus_loss, [comfort] { comfort->ToggleFocusPause(); });
  panel.SetActive(false);
}

}  // namespace game
