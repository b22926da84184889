// Menu navigation: the help panels (one over the main menu, one over the pause panel), the buttons
// that open them, and the buttons the back key stands in for.
#include <string_view>

#include "game/game.h"
#include "game/presentation/operations.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"
#include "platform/animation/animator.h"

namespace game {

using namespace platform;

namespace {

SceneObject* findNamed(SceneObject& root, std::string_view name) {
  if (root.name == name) return &root;
  for (Transform* child : root.transform.children())
    if (SceneObject* found = findNamed(child->object(), name)) return found;
  return nullptr;
}

Button* buttonNamed(SceneObject* root, std::string_view name) {
  SceneObject* o = root ? findNamed(*root, name) : nullptr;
  return o ? o->get<Button>() : nullptr;
}

void showPanel(SceneObject* panel, bool shown) {
  if (auto* animator = panel->get<Animator>()) animator->SetBool("Show", shown);
}

// How to play, and a back button that closes it.
Button* buildHelpPanel(SceneContext& ctx, const char* name) {
  SceneObject& root = buildModalPanel(ctx, *ctx.out.canvas, name, "Show", {940, 1160}, op::SetHelpActive);
  SceneObject& box = *root.find("Panel/Box");
  SceneObject& title = ctx.ui.node(box, "Title", {0.5f, 1}, {0, -60}, {840, 140});
  ctx.ui.label(title, LString::HOW_TO_PLAY, 90);
  SceneObject& body = ctx.ui.node(box, "Instructions", {0.5f, 1}, {0, -230}, {860, 600});
  ctx.ui.label(body, LString::INSTRUCTIONS, 48, CASE_TYPE::UNFORMATTED);
  return ctx.ui.button(box, "BackButton", {0.5f, 0}, {0, 70}, {700, 170}, ui::kPanel, "icon_back", TextKeys::back,
                       [panel = &root] {
                         showPanel(panel, false);
                         if (BackController::instance) BackController::instance->SetHelpFalse();
                       });
}

}  // namespace

void buildMenus(SceneContext& ctx) {
  SceneObject& canvas = *ctx.out.canvas;
  BackController* back = ctx.out.controllers->get<BackController>();

  Button* helpBack = buildHelpPanel(ctx, "HelpUI");
  SceneObject* help = canvas.find("HelpUI");
  ctx.ui.button(*ctx.out.startScreen, "HelpButton", {1, 1}, {-200, -40}, {140, 140}, ui::kPanel, "icon_help", "",
                [help] { showPanel(help, true); });

  // Over the pause panel, under the settings it can also open.
  Button* helpPauseBack = buildHelpPanel(ctx, "HelpPauseUI");
  SceneObject* helpPause = canvas.find("HelpPauseUI");
  SceneObject* pauseBox = ctx.out.pausePanel->find("Panel/Box");
  ctx.ui.button(*pauseBox, "HelpButton", {0.5f, 0.5f}, {0, -380}, {780, 160}, ui::kPanel, "icon_help",
                LString::HOW_TO_PLAY, [helpPause] { showPanel(helpPause, true); });

  back->buttonBackHelp = helpBack;
  back->buttonBackHelpPause = helpPauseBack;
  // One close button serves the settings wherever they were opened: it goes back to where they came from.
  Button* settingsClose = buttonNamed(ctx.out.settingsPanel, "CloseButton");
  back->buttonBackSettings = settingsClose;
  back->buttonBackSettingsGame = settingsClose;
  back->buttonResume = buttonNamed(ctx.out.pausePanel, "ResumeButton");

  // The shop's inner screen is its power-ups tab: back goes to the car's upgrades.
  Button* upgradesTab = buttonNamed(ctx.out.startScreen, "UpgradesTab");
  Button* powerUpsTab = buttonNamed(ctx.out.startScreen, "PowerUpsTab");
  back->buttonBackShop = upgradesTab;
  if (upgradesTab)
    upgradesTab->addListener([] {
      if (BackController::instance) BackController::instance->SetShopFalse();
    });
  if (powerUpsTab)
    powerUpsTab->addListener([] {
      if (BackController::instance) BackController::instance->MenuShop = true;
    });

  // The frame-rate read-out, off until F3.
  ctx.scene.create("FPSDisplay").add<FPSDisplay>();

  // Quitting belongs to the main menu only: a run leaves it, going back to the shop returns to it.
  if (auto* play = ctx.out.playButton->get<Button>())
    play->addListener([] {
      if (BackController::instance) BackController::instance->SetQuitFalse();
    });
  if (auto* result = ctx.out.deathUI ? ctx.out.deathUI->get<DeathScreenScript>() : nullptr;
      result && result->ShopButton)
    result->ShopButton->addListener([] {
      if (BackController::instance) BackController::instance->SetQuitTrue();
    });
}

}  // namespace game
