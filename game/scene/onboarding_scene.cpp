// The first start's guided pass: the instructions screen, whose button closes it and starts the first
// run, and the steps of the shop and the trophy screen. A step is a blocker, a dark shade over the
// whole screen with a spotlight hole over the one control to press (taps outside the hole go
// nowhere, taps inside reach the control), and a hand that bobs under the hole with a word of what
// to do. The holes and hands follow their controls' rects, so they fit any screen shape.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "game/game.h"
#include "game/presentation/follow_target.h"
#include "game/scene/progress_screens.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"
#include "platform/animation/animator.h"
#include "platform/ui/mask.h"

namespace game {

using namespace platform;

namespace {

constexpr Color kShade{0.02f, 0.03f, 0.07f, 0.8f};
constexpr float kHoleMargin = 14;  // the spotlight stands this far round its control
constexpr float kBob = 26;         // how far the hand travels, reference pixels

// ---- the instructions screen ----

struct Card {
  const char* name;
  std::string_view textKey;
  const char* icon;
  const char* badge;  // a second, smaller picture on the icon's corner, or null
};

void buildCard(SceneContext& ctx, SceneObject& parent, const Card& c, float top) {
  SceneObject& card = ctx.ui.panel(parent, c.name, {0.5f, 1}, {0, -top}, {940, 230});
  SceneObject& well = ctx.ui.node(card, "IconWell", {0, 0.5f}, {30, 0}, {170, 170});
  ctx.ui.image(well, "button_blue", Color::white(), ImageType::Sliced)->raycastTarget = false;
  SceneObject& icon = ctx.ui.node(well, "Icon", {0.5f, 0.5f}, {0, 0}, {124, 124});
  ctx.ui.image(icon, c.icon)->raycastTarget = false;
  if (c.badge) {
    SceneObject& badge = ctx.ui.node(well, "Badge", {1, 0}, {10, -10}, {84, 84});
    ctx.ui.image(badge, c.badge)->raycastTarget = false;
  }
  SceneObject& text = ctx.ui.node(card, "Text", {0, 0.5f}, {236, 0}, {670, 190});
  Text* t = ctx.ui.label(text, c.textKey, 54, CASE_TYPE::UNFORMATTED, ui::kText, TextAlign::MiddleLeft);
  t->minFontSize = 34;
}

void buildInstructions(SceneContext& ctx, OnboardingController& onboarding) {
  SceneObject& menu = ctx.ui.fill(*ctx.out.canvas, "InstructionsMenu");
  ctx.ui.rect(menu, Color{0.05f, 0.06f, 0.1f, 0.93f});  // swallows taps: the road behind stays still
  SceneObject& title = ctx.ui.node(menu, "Title", {0.5f, 1}, {0, -150}, {900, 150});
  Text* t = ctx.ui.label(title, LString::HOW_TO_PLAY, 100, CASE_TYPE::UPPER, ui::kAccent);
  t->outlineWidth = 6;
  t->wrap = false;

  const Card cards[] = {
      {"SteerCard", TextKeys::howto_steer, "ui_hand", nullptr},
      {"GunsCard", TextKeys::howto_guns, "icon_main_gun", nullptr},
      {"PickupsCard", TextKeys::howto_pickups, "icon_coin", "icon_magnet"},
      {"BossesCard", TextKeys::howto_bosses, "boss_portrait", nullptr},
  };
  float top = 360;
  for (const Card& c : cards) {
    buildCard(ctx, menu, c, top);
    top += 262;
  }

  // Where the shop's play button stands: the first run starts from here.
  SceneObject* menuObject = &menu;
  OnboardingController* controller = &onboarding;
  ctx.ui.button(
      menu, "InstructionsCloseButton", {0.5f, 0}, {0, 220}, {760, 200}, ui::kGo, "", TextKeys::got_it,
      [menuObject, controller] {
        controller->InstructionsClosed();
        menuObject->SetActive(false);
        if (StopController::instance) StopController::instance->PlayGame();
      },
      84);
  menu.SetActive(false);
  onboarding.InstructionsMenu = &menu;
  ctx.out.instructions = &menu;
}

// ---- blockers and hands ----

// The ring round the hole pulses, so the eye finds it at once.
std::shared_ptr<AnimatorController> ringPulse() {
  auto c = std::make_shared<AnimatorController>();
  const Vec3 one{1, 1, 1}, big{1.06f, 1.06f, 1};
  c->state("Pulse", Clip("Pulse", 1.0f).loop().scale("Ring", {{0, one}, {0.5f, big}, {1.0f, one}}));
  return c;
}

std::shared_ptr<AnimatorController> handBob() {
  auto c = std::make_shared<AnimatorController>();
  const Vec3 home{0, 0, 0}, away{0, -kBob, 0};
  c->state("Bob", Clip("Bob", 0.9f).loop().position("Picture", {{0, home}, {0.45f, away}, {0.9f, home}}));
  return c;
}

FollowTarget* follow(SceneObject& o, SceneObject& target) {
  auto* f = o.add<FollowTarget>();
  f->target = &target;
  return f;
}

// A full-screen blocker over `parent` with its hole over `target`, rounded by `radius` (reference
// pixels; half the size or more makes a circle over a round button).
SceneObject& blocker(SceneContext& ctx, SceneObject& parent, const char* name, SceneObject& target, float radius) {
  SceneObject& b = ctx.ui.fill(parent, name);
  SceneObject& hole = ctx.ui.node(b, "Spotlight", {0, 0}, {0, 0}, {100, 100});
  hole.get<RectLayout>()->pivot = {0.5f, 0.5f};
  auto* mask = hole.add<Mask>();
  mask->cornerRadius = radius + kHoleMargin;
  follow(hole, target)->margin = kHoleMargin;
  // The shade reaches far past the screen whatever the hole's place; the inverted mask leaves the
  // hole open, and the shade takes every tap outside it.
  SceneObject& shade = ctx.scene.create("Shade", &hole);
  shade.tag = "UI";
  shade.add<RectLayout>()->stretch(-4000, -4000, -4000, -4000);
  shade.add<InvertedUIMask>()->color = kShade;

  SceneObject& ring = ctx.ui.node(b, "Ring", {0, 0}, {0, 0}, {100, 100});
  ring.get<RectLayout>()->pivot = {0.5f, 0.5f};
  follow(ring, target)->margin = kHoleMargin + 4;
  Image* r = ctx.ui.image(ring, "ui_spotlight_ring", Color::white(), ImageType::Sliced);
  r->raycastTarget = false;
  r->pixelsPerUnitMultiplier = std::min(1.0f, (radius + kHoleMargin) / 58.0f);
  auto* anim = b.add<Animator>();
  anim->controller = ringPulse();
  anim->updateUnscaled = true;  // the shop is a stopped world, and a paused one is still taught
  b.SetActive(false);
  return b;
}

// A hand under `target`, pointing up at it, with the step's words in a bubble `captionX` from the
// hand (reference pixels; negative is to the left) and `captionY` below its top.
SceneObject& hand(SceneContext& ctx, SceneObject& parent, const char* name, SceneObject& target,
                  std::string_view textKey, float captionX, float captionY) {
  SceneObject& h = ctx.ui.node(parent, name, {0, 0}, {0, 0}, {150, 188});
  h.get<RectLayout>()->pivot = {0.5f, 1};
  FollowTarget* f = follow(h, target);
  f->matchSize = false;
  f->anchor = {0.5f, 0};
  f->offset = {18, 36};  // the fingertip just inside the control's lower edge

  // Dark words on the accent colour: the one bright thing on the shade besides the control.
  SceneObject& bubble = ctx.ui.node(h, "Caption", {0.5f, 1}, {captionX, -captionY}, {600, 150});
  ctx.ui.image(bubble, "button", Color::white(), ImageType::Sliced)->raycastTarget = false;
  SceneObject& words = ctx.ui.fill(bubble, "Text", 26);
  Text* t = ctx.ui.label(words, textKey, 50, CASE_TYPE::UNFORMATTED, ui::kInk);
  t->outlineWidth = 0;
  t->minFontSize = 30;

  SceneObject& picture = ctx.ui.fill(h, "Picture");
  ctx.ui.image(picture, "ui_hand")->raycastTarget = false;
  auto* anim = h.add<Animator>();
  anim->controller = handBob();
  anim->updateUnscaled = true;
  h.SetActive(false);
  return h;
}

}  // namespace

void buildOnboarding(SceneContext& ctx) {
  auto* onboarding = ctx.out.controllers->get<OnboardingController>();
  buildInstructions(ctx, *onboarding);

  // The shop: first the main gun's upgrade, then the trophies. Last on the start screen, so over
  // everything on it; the trophy screen opens over them.
  SceneObject& shop = *ctx.out.startScreen;
  SceneObject& gun = *shop.find("CarUpgrades/Car1Upgrades/Content/MainGun/Buy");
  SceneObject& trophiesButton = *shop.find("TrophiesButton");
  onboarding->ShopBlocker1 = &blocker(ctx, shop, "ShopBlocker1", gun, 40);
  onboarding->ShopHand1 = &hand(ctx, shop, "ShopHand1", gun, TextKeys::onboarding_upgrade, -365, 60);
  onboarding->ShopBlocker2 = &blocker(ctx, shop, "ShopBlocker2", trophiesButton, 70);
  onboarding->ShopHand2 = &hand(ctx, shop, "ShopHand2", trophiesButton, TextKeys::onboarding_trophies, 0, 200);
  // The trophy screen covers the shop's step until the next shop refresh would: put it away now.
  trophiesButton.get<Button>()->addListener([onboarding] { onboarding->DisableShopAll(); });

  // The trophy screen: the onboarding trophy's own row over the top of the list, its collect button
  // lit; once collected, the way out.
  // The row lies over the first step's shade, lit whole; the second step's shade covers it.
  SceneObject& trophies = *ctx.out.trophyScreen;
  SceneObject& row = progress::trophyRow(ctx, trophies, "OnboardingAchievement", {0.5f, 1}, {0, -228});
  row.SetActive(false);
  onboarding->OnboardingAchievement = &row;
  SceneObject& collect = *row.find("CollectButton");
  SceneObject& close = *trophies.find("Close");
  onboarding->TrophyBlocker1 = &blocker(ctx, trophies, "TrophyBlocker1", collect, 40);
  onboarding->TrophyBlocker1->transform.SetSiblingIndex(row.transform.GetSiblingIndex());
  onboarding->TrophyHand1 = &hand(ctx, trophies, "TrophyHand1", collect, TextKeys::onboarding_collect, -365, 60);
  onboarding->TrophyBlocker2 = &blocker(ctx, trophies, "TrophyBlocker2", close, 70);
  onboarding->TrophyHand2 = &hand(ctx, trophies, "TrophyHand2", close, TextKeys::onboarding_done, -360, 200);
}

}  // namespace game
