// The trophy screen: 22 rows in a scroll view, each with its trophy, name, reward (or "collected")
// and collect button, over the start screen; the button that opens it, with the badge that says a
// reward is waiting.
#include <memory>
#include <string>

#include "game/game.h"
#include "game/presentation/operations.h"
#include "game/scene/progress_screens.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"
#include "platform/animation/animator.h"
#include "platform/ui/mask.h"
#include "platform/ui/scroll_view.h"

namespace game {

using namespace platform;

namespace progress {

// A collection: the collect button shrinks away, then the reward counts down (StartCountingMoney)
// while the coins beside it pulse ("Counting").
std::shared_ptr<AnimatorController> rowController() {
  auto c = std::make_shared<AnimatorController>();
  // Collect is a trigger, spent by the transition it starts, while Counting is a bool that must
  // stay set to keep the loop running. The step from Collect to Idle waits for exitTime 1.0, the
  // end of the 0.3 s clip; without it, a row entering Collect with Counting false would drop
  // straight back to Idle and never reach the event that starts the payout.
  c->addTrigger("Collect").addBool("Counting");
  // The button stops at 0.01 of its size and is then switched off. The Counting clip keys its
  // scale back to 1, so the shrunken size does not linger for the next showing.
  const Vec3 one{1, 1, 1}, none{0.01f, 0.01f, 1}, big{1.3f, 1.3f, 1};
  c->state("Idle", Clip("Idle", 0.05f))
      .state("Collect", Clip("Collect", 0.3f)
                            .scale("CollectButton", {{0, one}, {0.3f, none}})
                            .active("CollectButton", {{0, true}, {0.3f, false}})
                            .event(0.3f, op::StartCountingMoney))
      .state("Counting", Clip("Counting", 0.3f)
                             .loop()
                             .scale("MoneyIcon1", {{0, one}, {0.15f, big}, {0.3f, one}})
                             .scale("CollectButton", {{0, one}}))
      .anyState("Collect", {.when = {Condition::If("Collect")}})
      .transition("Collect", "Counting", {.when = {Condition::If("Counting")}})
      .transition("Collect", "Idle", {.when = {Condition::IfNot("Counting")}, .exitTime = 1.0f})
      .transition("Counting", "Idle", {.when = {Condition::IfNot("Counting")}});
  return c;
}

// Builds the frame of a full-screen panel: backdrop, title and close button. The root comes back
// switched off, so the caller has to pass it on to whatever opens it, and close has to do the
// hiding.
SceneObject& screen(SceneContext& ctx, const char* name, std::string_view titleKey, std::function<void()> close) {
  SceneObject& root = ctx.ui.fill(*ctx.out.canvas, name);
  ctx.ui.rect(root, Color{0.07f, 0.08f, 0.12f, 0.97f});  // swallows taps: the shop behind stays still
  // Clear of the close button on both sides, so it stays centred.
  SceneObject& title = ctx.ui.node(root, "Title", {0.5f, 1}, {0, -60}, {640, 130});
  Text* t = ctx.ui.label(title, titleKey, 88, CASE_TYPE::UPPER, ui::kAccent);
  t->outlineWidth = 5;
  // A long translation shrinks from 88 down to 40 on its single line instead of wrapping out of
  // the 130-high box.
  t->bestFit = true;
  t->minFontSize = 40;
  t->wrap = false;
  ctx.ui.button(root, "Close", {1, 1}, {-40, -50}, {140, 140}, ui::kPanel, "icon_close", "", std::move(close));
  root.SetActive(false);
  return root;
}

// Makes a clipped window and a content object that slides inside it. Rows belong under content,
// not under the returned view, and contentHeight must cover them all, as nothing here measures the
// rows.
ScrollView* list(SceneContext& ctx, SceneObject& root, float contentHeight, SceneObject*& content) {
  SceneObject& view = ctx.ui.node(root, "List", {0.5f, 1}, {0, -220}, {1000, 1660});
  ctx.ui.rect(view, Color{0, 0, 0, 0});  // the list's whole window takes drags, between rows too
  // The mask clips the rows to the window while its own graphic stays undrawn.
  view.add<Mask>()->showMaskGraphic = false;
  SceneObject& c = ctx.scene.create("Content", &view);
  c.tag = "UI";
  // Both anchors lie on the window's top edge, from its left to its right, so a width of 0 means
  // no difference from the window's 1000. The pivot at the top makes the height extend downwards,
  // which is why rows use negative y.
  c.add<RectLayout>()->setRect({0, 1}, {1, 1}, {0, 0}, {0, contentHeight}, {0.5f, 1});
  auto* scroll = view.add<ScrollView>();
  scroll->content = &c;
  content = &c;
  return scroll;
}

// The badge hangs 16 units out over the button's top right corner and starts hidden. It ignores
// raycasts, so a tap on it still reaches the button.
SceneObject& badge(SceneContext& ctx, SceneObject& button) {
  SceneObject& b = ctx.ui.node(button, "Badge", {1, 1}, {16, 16}, {64, 64});
  ctx.ui.image(b, "badge_alert")->raycastTarget = false;
  b.SetActive(false);
  return b;
}

Image* coin(SceneContext& ctx, SceneObject& parent, const char* name, Vec2 anchor, Vec2 pos, float size) {
  SceneObject& c = ctx.ui.node(parent, name, anchor, pos, {size, size});
  Image* i = ctx.ui.image(c, "icon_coin");
  i->raycastTarget = false;
  return i;
}

SceneObject& shine(SceneContext& ctx, SceneObject& parent, const char* name, Vec2 pos, float size) {
  SceneObject& s = ctx.ui.node(parent, name, {0, 0.5f}, pos, {size, size});
  ctx.ui.image(s, "star")->raycastTarget = false;
  return s;
}

}  // namespace progress

namespace {

constexpr float kRowHeight = 220;
constexpr float kRowGap = 16;
// Sets both the number of rows built and the height of the scrolled content, so the two stay in
// step.
constexpr int kTrophies = 22;

}  // namespace

// Builds one row and wires its parts into the AchievementUIController on it. The clips of
// rowController find children by name, so "CollectButton" and "MoneyIcon1" must keep their names
// here and there alike.
SceneObject& progress::trophyRow(SceneContext& ctx, SceneObject& parent, std::string rowName, Vec2 anchor, Vec2 pos) {
  SceneObject& row = ctx.ui.panel(parent, std::move(rowName), anchor, pos, {960, kRowHeight}, ui::kPanel);
  auto* ui = row.add<AchievementUIController>();
  // The dark and the bright trophy share one place and size, and the row starts with the dark one
  // showing. The controller holds both, so they can be swapped without touching the picture.
  SceneObject& off = ctx.ui.node(row, "TrophyIconOff", {0, 0.5f}, {30, 0}, {140, 140});
  ctx.ui.image(off, "icon_trophy", Color{0.2f, 0.22f, 0.32f, 1})->raycastTarget = false;
  SceneObject& on = ctx.ui.node(row, "TrophyIconOn", {0, 0.5f}, {30, 0}, {140, 140});
  ctx.ui.image(on, "icon_trophy")->raycastTarget = false;
  on.SetActive(false);
  ui->TrophyIconOff = &off;
  ui->TrophyIconOn = &on;
  ui->shine1 = &progress::shine(ctx, row, "Shine1", {16, 50}, 44);
  ui->shine2 = &progress::shine(ctx, row, "Shine2", {140, 56}, 34);
  ui->shine3 = &progress::shine(ctx, row, "Shine3", {150, -54}, 28);

  SceneObject& name = ctx.ui.node(row, "Name", {0, 1}, {196, -12}, {490, 104});
  ui->Name = ctx.ui.text(name, "", 44, ui::kText, TextAlign::MiddleLeft);
  ui->Name->bestFit = true;
  ui->Name->minFontSize = 30;
  // The two coins are 56 wide but only 18 and 12 units apart, so they overlap as a small pile.
  // Only MoneyIcon1 is pulsed by the Counting clip.
  ui->MoneyIcon2 = &progress::coin(ctx, row, "MoneyIcon2", {0, 0}, {214, 34}, 56)->object();
  ui->MoneyIcon1 = &progress::coin(ctx, row, "MoneyIcon1", {0, 0}, {196, 22}, 56)->object();
  SceneObject& price = ctx.ui.node(row, "PriceAndStatus", {0, 0}, {286, 16}, {300, 70});
  ui->PriceAndStatus = ctx.ui.text(price, "0", 50, ui::kAccent, TextAlign::MiddleLeft);
  ui->PriceAndStatus->bestFit = true;
  ui->PriceAndStatus->minFontSize = 30;
  price.add<CountDownTo>()->durationTotal = 0.8;

  // The handler keeps a bare pointer to the controller, which holds because that component sits on
  // the row, the button's own parent.
  Button* collect = ctx.ui.button(
      row, "CollectButton", {1, 0.5f}, {-24, 0}, {240, 130}, ui::kGo, "", TextKeys::collect,
      [ui] { ui->CollectAchievement(); }, 44);
  collect->object().SetActive(false);
  ui->CollectButton = &collect->object();
  auto* anim = row.add<Animator>();
  anim->controller = progress::rowController();
  anim->updateUnscaled = true;  // the shop is a stopped world
  return row;
}

// Needs the canvas, the start screen and ctx.achievements to be in place already, since the
// controller's fields are written directly below.
void buildTrophies(SceneContext& ctx) {
  AchievementController* trophies = ctx.achievements;
  SceneObject& root = progress::screen(ctx, "TrophyScreen", TextKeys::trophies, [trophies] {
    if (trophies) trophies->CloseTrophyScreen();
  });
  SceneObject* content = nullptr;
  // The height is 16 + 22 * 236 = 5208. The last row sits at -8 - 21 * 236 = -4964, which leaves
  // 244 for its own 220 and a margin below.
  progress::list(ctx, root, 16 + kTrophies * (kRowHeight + kRowGap), content);
  for (int i = 0; i < kTrophies; ++i)
    progress::trophyRow(ctx, *content, "Trophy" + std::to_string(i + 1), {0.5f, 1},
                        {0, -8 - i * (kRowHeight + kRowGap)});
  trophies->trophyAchievementUIParent = content;
  trophies->trophyScreen = &root;

  // Until the shop has a place for it, the start screen's top row opens the trophies.
  Button* open = ctx.ui.button(*ctx.out.startScreen, "TrophiesButton", {0, 1}, {430, -40}, {140, 140}, ui::kPanel,
                               "icon_trophy", "", [trophies] { trophies->OpenTrophyScreen(); });
  trophies->trophyNotification = &progress::badge(ctx, open->object());
  ctx.out.trophyScreen = &root;
}

}  // namespace game
