// The controls panel, over the settings panel: the bound keys and the pad's rumble.
#include <string>

#include "game/game.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"

namespace game {

using namespace platform;

// The canvas must already stand in ctx.out.canvas. ControlsPanel sits on the root and only the
// child panel is switched off at the end, so the component's own object stays active while nothing
// shows.
void buildControlsPanel(SceneContext& ctx) {
  SceneObject& root = ctx.ui.fill(*ctx.out.canvas, "ControlsUI");
  ctx.out.controlsPanel = &root;
  auto* controls = root.add<ControlsPanel>();
  SceneObject& panel = ctx.ui.fill(root, "Panel");
  controls->panel = &panel;
  ctx.ui.dimmer(panel);
  SceneObject& box =
      ctx.ui.panel(panel, "Box", {0.5f, 0.5f}, {0, 0}, {900, 1560});  // as the settings panel, which it covers
  SceneObject& title = ctx.ui.node(box, "Title", {0.5f, 1}, {0, -70}, {560, 140});
  ctx.ui.label(title, TextKeys::controls, 88);
  ctx.ui.button(box, "CloseButton", {1, 1}, {-30, -30}, {120, 120}, ui::kPanel, "icon_close", "",
                [controls] { controls->Close(); });

  // A row: what it is on the left, its button on the right, the button's text set by the panel.
  auto row = [&](const char* name, float y, std::string_view key, std::function<void()> onClick) {
    SceneObject& r = ctx.ui.node(box, name, {0.5f, 1}, {0, y}, {780, 150});
    SceneObject& l = ctx.ui.node(r, "Label", {0, 0.5f}, {0, 0}, {460, 130});
    ctx.ui.label(l, key, 60, CASE_TYPE::UPPER_FIRST, ui::kText, TextAlign::MiddleLeft);
    Button* b = ctx.ui.button(r, "Key", {1, 0.5f}, {0, 0}, {280, 130}, ui::kPanel, "", "", std::move(onClick));
    // The text is a child of the button, inset 16 at the sides and 8 above and below; its pointer
    // goes back to the caller, which hands it to ControlsPanel.
    SceneObject& t = ctx.scene.create("Label", &b->object());
    t.tag = "UI";
    t.add<RectLayout>()->stretch(16, 8, 16, 8);
    return ctx.ui.text(t, "", 56);
  };
  using Action = PlayerInput::Action;
  // Both arrays are indexed by the value of PlayerInput::Action, so their order must follow that
  // enum, and each needs kActions entries or the loop reads past the end.
  const std::string_view names[] = {TextKeys::steer_left, TextKeys::steer_right, LString::PAUSE};
  const char* rows[] = {"SteerLeftRow", "SteerRightRow", "PauseRow"};
  for (std::size_t i = 0; i < PlayerInput::kActions; ++i) {
    const auto action = static_cast<Action>(i);
    // Rows step down by 200: -260, -460 and -660 for i = 0, 1, 2. The rumble row's fixed -860 is
    // the next step, so a fourth action would land on it.
    controls->keyTexts[i] =
        row(rows[i], -260 - 200.0f * static_cast<float>(i), names[i], [controls, action] { controls->Rebind(action); });
  }
  controls->rumbleText = row("RumbleRow", -860, TextKeys::rumble, [controls] { controls->ToggleRumble(); });
  SceneObject& hint = ctx.ui.node(box, "Hint", {0.5f, 1}, {0, -1060}, {780, 110});
  ctx.ui.label(hint, TextKeys::press_a_key, 56, CASE_TYPE::UPPER_FIRST);
  controls->hint = &hint;
  hint.SetActive(false);
  panel.SetActive(false);
}

}  // namespace game
