// The modal panels on the canvas: pause and settings. Each pops in over a dimmer that swallows taps,
// and runs on real time, since the game is paused while they show.
#include <memory>
#include <string>

#include "game/game.h"
#include "game/presentation/operations.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"
#include "game/scene/settings_marks.h"
#include "platform/animation/animator.h"

namespace game {

using namespace platform;

namespace {

std::shared_ptr<AnimatorController> panelController(const char* flag, const char* shownEvent) {
  // Hidden <-> Shown on one bool; the panel pops in. Runs on real time: these panels show while
  // the game is paused.
  auto c = std::make_shared<AnimatorController>();
  Clip shown = Clip("Shown", 0.2f)
                   .active("Panel", {{0, true}})
                   .scale("Panel/Box", {{0, {0.85f, 0.85f, 1}}, {0.12f, {1.04f, 1.04f, 1}}, {0.2f, {1, 1, 1}}});
  if (shownEvent) shown.event(0.02f, shownEvent);
  c->addBool(flag)
      .state("Hidden", Clip("Hidden", 0.05f).active("Panel", {{0, false}}))
      .state("Shown", std::move(shown))
      .transition("Hidden", "Shown", {.when = {Condition::If(flag)}})
      .transition("Shown", "Hidden", {.when = {Condition::IfNot(flag)}});
  return c;
}

}  // namespace

SceneObject& buildModalPanel(SceneContext& ctx, SceneObject& canvas, const char* name, const char* flag, Vec2 boxSize,
                             const char* shownEvent) {
  SceneObject& root = ctx.ui.fill(canvas, name);
  auto* anim = root.add<Animator>();
  anim->controller = panelController(flag, shownEvent);
  // The clip tells the back key the panel is open.
  if (shownEvent) root.add<ScriptForBackController>();
  anim->updateUnscaled = true;
  SceneObject& panel = ctx.ui.fill(root, "Panel");
  ctx.ui.dimmer(panel);
  ctx.ui.panel(panel, "Box", {0.5f, 0.5f}, {0, 0}, boxSize);
  panel.SetActive(false);
  return root;
}

namespace {

void buildPausePanel(SceneContext& ctx, SceneObject& canvas) {
  SceneObject& root = buildModalPanel(ctx, canvas, "PauseUI", "isPause", {900, 960});
  ctx.out.pausePanel = &root;
  SceneObject& box = *root.find("Panel/Box");
  SceneObject& title = ctx.ui.node(box, "Title", {0.5f, 1}, {0, -120}, {700, 150});
  ctx.ui.label(title, LString::PAUSE, 104);
  ctx.ui.button(box, "ResumeButton", {0.5f, 0.5f}, {0, -10}, {780, 180}, ui::kGo, "icon_play", TextKeys::resume, [] {
    if (StopController::instance) StopController::instance->UnPauseGame();
  });
  ctx.ui.button(box, "SettingsButton", {0.5f, 0.5f}, {0, -200}, {780, 160}, ui::kPanel, "icon_settings",
                LString::SETTINGS, [] {
                  if (StopController::instance) StopController::instance->SetSettings();
                });
}

void buildSettingsPanel(SceneContext& ctx, SceneObject& canvas) {
  // Tall enough that, opened over the start screen, it covers the Play button's label whole.
  SceneObject& root = buildModalPanel(ctx, canvas, "SettingsUI", "Show", {900, 1560}, op::SetSettingsActive);
  ctx.out.settingsPanel = &root;
  SceneObject& box = *root.find("Panel/Box");
  // As wide as leaves the close button clear on both sides, so the title stays centred.
  SceneObject& title = ctx.ui.node(box, "Title", {0.5f, 1}, {0, -70}, {560, 140});
  ctx.ui.label(title, LString::SETTINGS, 96);
  ctx.ui.button(box, "CloseButton", {1, 1}, {-30, -30}, {120, 120}, ui::kPanel, "icon_close", "", [] {
    if (BackController::instance) BackController::instance->SetSettingsFalse();
    if (StopController::instance) StopController::instance->UnsetSettings();
  });

  // Music and sounds: the switches are laid out now; the audio controller takes them over.
  auto row = [&](const char* name, float y, std::string_view key, const char* icon) {
    SceneObject& r = ctx.ui.node(box, name, {0.5f, 1}, {0, y}, {700, 150});
    SceneObject& l = ctx.ui.node(r, "Label", {0, 0.5f}, {0, 0}, {480, 130});
    ctx.ui.label(l, key, 70, CASE_TYPE::UPPER_FIRST, ui::kText, TextAlign::MiddleLeft);
    return ctx.ui.button(r, "Toggle", {1, 0.5f}, {0, 0}, {150, 150}, ui::kPanel, icon, "", nullptr)
        ->object()
        .get<Image>();
  };
  auto* marks = root.add<SettingsMarks>();
  marks->music = row("MusicRow", -230, LString::MUSIC, "icon_music_on");
  marks->sounds = row("SoundsRow", -410, LString::SOUNDS, "icon_sound_on");

  SceneObject& langTitle = ctx.ui.node(box, "LanguageTitle", {0.5f, 1}, {0, -610}, {760, 110});
  ctx.ui.label(langTitle, TextKeys::language, 64, CASE_TYPE::UPPER_FIRST);
  // Each language by its own name, so a player who cannot read the current one still finds theirs.
  struct Lang {
    const char* name;
    const char* shown;
    const char* code;
  };
  const Lang langs[] = {{"English", "English", "en"}, {"German", "Deutsch", "de"},       {"French", "Français", "fr"},
                        {"Spanish", "Español", "es"}, {"Portuguese", "Português", "pt"}, {"Italian", "Italiano", "it"},
                        {"Russian", "Русский", "ru"}};
  for (int i = 0; i < 7; ++i) {
    float x = (i % 2 == 0 ? -195.0f : 195.0f);
    float y = -750.0f - static_cast<float>(i / 2) * 160.0f;
    if (i == 6) x = 0;
    std::string langName = langs[i].name;
    Button* b = ctx.ui.button(box, std::string("Lang") + langs[i].name, {0.5f, 1}, {x, y}, {370, 130}, ui::kPanel, "",
                              "", [lc = ctx.localization, langName] { lc->SetLanguage(langName); });
    marks->languages[static_cast<std::size_t>(i)] = {langs[i].code, b->object().get<Image>()};
    SceneObject& l = ctx.scene.create("Label", &b->object());
    l.tag = "UI";
    l.add<RectLayout>()->stretch(16, 8, 16, 8);
    ctx.ui.text(l, langs[i].shown, 56);
  }
  // Open the controls and comfort panels (wired in buildPanels, once they are built).
  ctx.ui.button(box, "ControlsButton", {0.5f, 1}, {-195, -1400}, {370, 130}, ui::kPanel, "", TextKeys::controls,
                nullptr, 56);
  ctx.ui.button(box, "ComfortButton", {0.5f, 1}, {195, -1400}, {370, 130}, ui::kPanel, "", TextKeys::comfort, nullptr,
                56);
}

}  // namespace

void buildPanels(SceneContext& ctx) {
  SceneObject& canvas = *ctx.out.canvas;
  buildPausePanel(ctx, canvas);
  buildSettingsPanel(ctx, canvas);
  buildControlsPanel(ctx);
  auto* controls = ctx.out.controlsPanel->get<ControlsPanel>();
  controls->over = ctx.out.settingsPanel->find("Panel");
  ctx.out.settingsPanel->find("Panel/Box/ControlsButton")->get<Button>()->addListener([controls] { controls->Open(); });
  buildComfortPanel(ctx);
  auto* comfort = ctx.out.comfortPanel->get<ComfortPanel>();
  comfort->over = controls->over;
  ctx.out.settingsPanel->find("Panel/Box/ComfortButton")->get<Button>()->addListener([comfort] { comfort->Open(); });
}

}  // namespace game
