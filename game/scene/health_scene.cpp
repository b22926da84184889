// The player's health on screen: the HUD read-out, the damage flash, the low-health pulse and the
// heal flash over the whole screen, and the two screens a death leads to, the revive offer and the
// result screen (game/scene/result_scene.cpp).
#include <memory>

#include "game/game.h"
#include "game/presentation/operations.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"
#include "platform/animation/animator.h"

namespace game {

using namespace platform;

namespace {

void buildHealthReadout(SceneContext& ctx, HealthController& health) {
  // In the distance's style: a heart, the number, a percent sign. Along the bottom, where no panel
  // opens over it, so the health still reads under the pause and settings panels; on the right,
  // across from the rockets held.
  SceneObject& bar =
      ctx.ui.panel(*ctx.out.hud, "HealthBar", {1, 0}, {-40, 45}, {360, 120}, Color{0.1f, 0.11f, 0.17f, 0.8f});
  bar.get<Image>()->raycastTarget = false;
  SceneObject& heart = ctx.ui.node(bar, "Icon", {0, 0.5f}, {22, 0}, {84, 84});
  ctx.ui.image(heart, "icon_health")->raycastTarget = false;
  // Low health is told by shape as well as by the red pulse: the heart, cracked and hatched, with a
  // warning mark, stands in for the whole one (and still shows with the flashes turned off).
  SceneObject& low = ctx.ui.node(bar, "LowIcon", {0, 0.5f}, {22, 0}, {84, 84});
  ctx.ui.image(low, "icon_health_low")->raycastTarget = false;
  low.SetActive(false);
  health.healthIcon = &heart;
  health.lowHealthMark = &low;
  SceneObject& number = ctx.ui.node(bar, "Health", {1, 0.5f}, {-96, 0}, {150, 100});
  health.HealthText = ctx.ui.text(number, "100", 68, ui::kText, TextAlign::MiddleRight);
  SceneObject& percent = ctx.ui.node(bar, "Percent", {1, 0.5f}, {-24, 0}, {56, 56});
  ctx.ui.image(percent, "icon_percent")->raycastTarget = false;
}

// A full-screen tint that the player never taps through to: the flash must not eat a steering touch.
SceneObject& overlay(SceneContext& ctx, const char* name, const char* sprite) {
  SceneObject& o = ctx.ui.fill(*ctx.out.canvas, name);
  Image* img = ctx.ui.image(o, sprite, Color{1, 1, 1, 0});
  img->preserveAspect = false;
  img->raycastTarget = false;
  o.add<AnimationSetBool>();
  return o;
}

constexpr Color kClear{1, 1, 1, 0};
constexpr Color kOpaque{1, 1, 1, 1};

Animator* buildDamageGradient(SceneContext& ctx) {
  SceneObject& o = overlay(ctx, "DamageGradient", "ui_damage_vignette");
  // One hit flashes once; low health pulses until healed or dead. A hit during the pulse flashes
  // over it and the pulse goes on.
  auto c = std::make_shared<AnimatorController>();
  c->addBool("Blick").addBool("Blicking");
  c->state("Idle", Clip("Idle", 0.05f).color("", {{0, kClear}}))
      .state("Blick", Clip("DamageBlick", 0.35f)
                          .color("", {{0, kClear}, {0.06f, kOpaque}, {0.35f, kClear}})
                          .event(0.35f, op::SetAnimBoolFalse, "Blick"))
      .state("Blicking",
             Clip("DamageBlicking", 1.0f)
                 .loop()
                 .color("", {{0, Color{1, 1, 1, 0.25f}}, {0.5f, Color{1, 1, 1, 0.75f}}, {1.0f, Color{1, 1, 1, 0.25f}}}))
      .transition("Idle", "Blick", {.when = {Condition::If("Blick")}})
      .transition("Blicking", "Blick", {.when = {Condition::If("Blick")}})
      .transition("Idle", "Blicking", {.when = {Condition::If("Blicking")}})
      .transition("Blicking", "Idle", {.when = {Condition::IfNot("Blicking")}})
      .transition("Blick", "Blicking", {.when = {Condition::IfNot("Blick"), Condition::If("Blicking")}})
      .transition("Blick", "Idle", {.when = {Condition::IfNot("Blick"), Condition::IfNot("Blicking")}});
  auto* anim = o.add<Animator>();
  anim->controller = c;
  return anim;
}

Animator* buildHealGradient(SceneContext& ctx) {
  SceneObject& o = overlay(ctx, "HealGradient", "ui_heal_vignette");
  auto c = std::make_shared<AnimatorController>();
  c->addBool("Blick");
  c->state("Idle", Clip("Idle", 0.05f).color("", {{0, kClear}}))
      .state("Blick", Clip("HealBlick", 0.6f)
                          .color("", {{0, kClear}, {0.12f, kOpaque}, {0.6f, kClear}})
                          .event(0.6f, op::SetAnimBoolFalse, "Blick"))
      .transition("Idle", "Blick", {.when = {Condition::If("Blick")}})
      .transition("Blick", "Idle", {.when = {Condition::IfNot("Blick")}});
  auto* anim = o.add<Animator>();
  anim->controller = c;
  return anim;
}

// The offer comes up once the car's death has played out, so the player sees the wreck first, and
// only after the death clip has taken the wreck off the road (at 1 s): a revive tapped sooner would
// be undone by it.
constexpr float kOfferAfter = 1.1f;

SceneObject& buildReviveOffer(SceneContext& ctx, HealthController& health) {
  SceneObject& root = ctx.ui.fill(*ctx.out.canvas, "ReviveUI");
  auto c = std::make_shared<AnimatorController>();
  c->addTrigger("ShowRevive").addTrigger("HideRevive");
  c->state("Hidden", Clip("HideRevive", 0.05f).active("Panel", {{0, false}}))
      .state("Shown", Clip("ShowRevive", kOfferAfter + 0.3f)
                          .active("Panel", {{0, false}, {kOfferAfter, true}})
                          .scale("Panel/Box", {{kOfferAfter, {0.8f, 0.8f, 1}},
                                               {kOfferAfter + 0.18f, {1.06f, 1.06f, 1}},
                                               {kOfferAfter + 0.3f, {1, 1, 1}}})
                          .scale("Panel/Box/Heart", {{kOfferAfter, {0.6f, 0.6f, 1}}, {kOfferAfter + 0.3f, {1, 1, 1}}}))
      .transition("Hidden", "Shown", {.when = {Condition::If("ShowRevive")}})
      .transition("Shown", "Hidden", {.when = {Condition::If("HideRevive")}});
  root.add<Animator>()->controller = c;
  SceneObject& panel = ctx.ui.fill(root, "Panel");
  ctx.ui.dimmer(panel);
  SceneObject& box = ctx.ui.panel(panel, "Box", {0.5f, 0.5f}, {0, 0}, {860, 900});
  SceneObject& title = ctx.ui.node(box, "Title", {0.5f, 1}, {0, -50}, {760, 180});
  ctx.ui.label(title, TextKeys::revive_offer, 80, CASE_TYPE::UNFORMATTED);
  SceneObject& heart = ctx.ui.node(box, "Heart", {0.5f, 1}, {0, -250}, {200, 200});
  ctx.ui.image(heart, "icon_health")->raycastTarget = false;
  // Accepting spends the held revive and drives on; declining plays an advert, then the result
  // screen. Either way the offer goes first, so a second tap cannot reach it.
  Button* revive = ctx.ui.button(box, "ReviveButton", {0.5f, 0}, {0, 230}, {680, 180}, ui::kGo, "icon_health",
                                 TextKeys::revive, [&health] {
                                   health.HideReviveUI();
                                   if (StartGameController::instance) StartGameController::instance->Revive();
                                   // Back in the run: the pause and settings buttons return as after a restart.
                                   health.EndDeathUI();
                                 });
  ctx.ui.button(
      box, "DeclineButton", {0.5f, 0}, {0, 60}, {680, 140}, ui::kPanel, "", TextKeys::no_thanks,
      [&health] {
        health.HideReviveUI();
        // An advert may play first; its end (or a show that fails) opens the result screen.
        if (Ads::instance) {
          Ads::instance->ShowAd();
        } else {
          health.StartDeathUI();
        }
      },
      56);
  ctx.out.reviveButton = &revive->object();
  panel.SetActive(false);
  return root;
}

}  // namespace

void buildHealth(SceneContext& ctx) {
  HealthController& health = *ctx.health;
  buildHealthReadout(ctx, health);
  health.DamageGradient = buildDamageGradient(ctx);
  health.HealGradient = buildHealGradient(ctx);
  health.reviveUI = &buildReviveOffer(ctx, health);
  ctx.out.reviveUI = health.reviveUI;
  buildResultScreen(ctx);
  health.deathUI = ctx.out.deathUI;
  health.pauseButton = ctx.out.pauseButton;
}

}  // namespace game
