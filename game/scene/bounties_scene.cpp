// The bounty board: the twenty bosses as a wanted list that climbs from level 1 at the bottom to
// the last boss at the top, a stick joining each row to the next; the button that opens it, with
// the badge that says a reward is waiting.
#include <cctype>
#include <string>

#include "game/game.h"
#include "game/scene/progress_screens.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"
#include "platform/animation/animator.h"

namespace game {

using namespace platform;

namespace {

constexpr float kRowHeight = 250;
constexpr float kRowGap = 56;  // room for the stick between two rows
constexpr int kBounties = 20;

// Tints of the portraits, so neighbouring bosses never look alike.
constexpr Color kPortraitTints[] = {
    Color::rgb255(255, 255, 255), Color::rgb255(255, 196, 170), Color::rgb255(190, 230, 255),
    Color::rgb255(210, 255, 190), Color::rgb255(255, 230, 150), Color::rgb255(230, 200, 255),
};

SceneObject& place(SceneContext& ctx, SceneObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
  return ctx.ui.node(parent, name, anchor, pos, size);
}

void buildRow(SceneContext& ctx, SceneObject& content, BountiesController* board, int i) {
  SceneObject& row = ctx.ui.panel(content, "Bounty" + std::to_string(i + 1), {0.5f, 0},
                                  {0, 16 + i * (kRowHeight + kRowGap)}, {960, kRowHeight}, ui::kPanel);
  auto* ui = row.add<BossBountyUIController>();
  // The stick rises from this row's top to the next row's bottom, under it.
  SceneObject& stick = place(ctx, row, "Stick", {0, 1}, {112, -8}, {26, kRowGap + 16});
  stick.get<RectLayout>()->pivot = {0.5f, 0};
  ctx.ui.rect(stick, Color::rgb255(120, 92, 60))->raycastTarget = false;
  ui->Stick = &stick;

  // The boss as it comes down the road, in its own paint, on a dark frame; a plain portrait for a
  // level the roster has no boss for.
  const auto& roster = ctx.tuning.bosses.roster;
  std::string picture = "boss_portrait";
  Color paint = kPortraitTints[i % std::size(kPortraitTints)];
  if (static_cast<std::size_t>(i) < roster.size()) {
    picture = "boss_";
    for (char ch : roster[static_cast<std::size_t>(i)].kind) picture += static_cast<char>(std::tolower(ch));
    paint = roster[static_cast<std::size_t>(i)].color;
  }
  auto framed = [&](const char* name, Color frame, Color tint) -> SceneObject& {
    SceneObject& f = ctx.ui.panel(row, name, {0, 0.5f}, {28, 0}, {170, 170}, frame);
    f.get<Image>()->raycastTarget = false;
    SceneObject& art = ctx.ui.fill(f, "Picture", 14);
    ctx.ui.image(art, picture, tint)->raycastTarget = false;
    return f;
  };
  SceneObject& icon = framed("BossIcon", Color::rgb255(58, 66, 102), paint);
  SceneObject& faded = framed("BossIconFaded", Color{0.2f, 0.22f, 0.3f, 0.6f}, Color{0.5f, 0.52f, 0.6f, 0.45f});
  faded.SetActive(false);
  SceneObject& cross = place(ctx, row, "CrossIcon", {0, 0.5f}, {38, 0}, {150, 150});
  ctx.ui.image(cross, "icon_cross")->raycastTarget = false;
  cross.SetActive(false);
  ui->BossIcon = &icon;
  ui->BossIconFaded = &faded;
  ui->CrossIcon = &cross;
  ui->Shine1 = &progress::shine(ctx, row, "Shine1", {12, 70}, 44);
  ui->Shine2 = &progress::shine(ctx, row, "Shine2", {168, 74}, 34);
  ui->Shine3 = &progress::shine(ctx, row, "Shine3", {176, -70}, 28);

  // The level on a round plate where the stick meets the row.
  SceneObject& lvl = place(ctx, row, "BossLvl", {0, 1}, {84, 36}, {84, 84});
  ctx.ui.image(lvl, "button", ui::kAccent, ImageType::Sliced)->raycastTarget = false;
  SceneObject& lvlText = ctx.ui.fill(lvl, "Number", 8);
  Text* number = ctx.ui.text(lvlText, "1", 44, ui::kInk);
  number->bestFit = true;
  number->minFontSize = 24;
  ui->BossLvl = &lvl;

  SceneObject& name = place(ctx, row, "Name", {0, 1}, {224, -22}, {420, 92});
  ui->Name = ctx.ui.text(name, "", 52, ui::kText, TextAlign::MiddleLeft);
  ui->Name->bestFit = true;
  ui->Name->minFontSize = 30;

  SceneObject& wanted = ctx.ui.panel(row, "WantedIcon", {0, 0}, {224, 26}, {300, 90}, Color::rgb255(200, 48, 48));
  SceneObject& wantedLabel = ctx.ui.fill(wanted, "Label", 14);
  Text* w = ctx.ui.label(wantedLabel, TextKeys::wanted, 44);
  w->bestFit = true;
  w->minFontSize = 22;
  w->wrap = false;
  ui->WantedIcon = &wanted;
  SceneObject& defeated = place(ctx, row, "DefeatedText", {0, 0}, {224, 26}, {300, 90});
  Text* d = ctx.ui.label(defeated, TextKeys::defeated, 46, CASE_TYPE::UPPER, ui::kGo, TextAlign::MiddleLeft);
  d->bestFit = true;
  d->minFontSize = 22;
  d->wrap = false;
  defeated.SetActive(false);
  ui->DefeatedText = &defeated;

  SceneObject& reward = place(ctx, row, "RewardText", {1, 1}, {-24, -14}, {270, 48});
  Text* r = ctx.ui.label(reward, TextKeys::reward, 36, CASE_TYPE::UPPER, Color{1, 1, 1, 0.7f}, TextAlign::MiddleRight);
  r->bestFit = true;
  r->minFontSize = 20;
  ui->RewardText = &reward;
  ui->MoneyIcon2 = &progress::coin(ctx, row, "MoneyIcon2", {1, 1}, {-214, -88}, 48)->object();
  ui->MoneyIcon1 = &progress::coin(ctx, row, "MoneyIcon1", {1, 1}, {-232, -82}, 48)->object();
  SceneObject& amount = place(ctx, row, "RewardNumber", {1, 1}, {-24, -80}, {170, 54});
  ctx.ui.text(amount, "0", 46, ui::kAccent, TextAlign::MiddleRight);
  amount.add<CountDownTo>()->durationTotal = 0.8;
  ui->RewardNumber = &amount;

  Button* collect = ctx.ui.button(
      row, "CollectButton", {1, 0}, {-24, 16}, {270, 84}, ui::kGo, "", TextKeys::collect, [ui] { ui->CollectBounty(); },
      40);
  collect->object().SetActive(false);
  ui->CollectButton = &collect->object();
  auto* anim = row.add<Animator>();
  anim->controller = progress::rowController();
  anim->updateUnscaled = true;  // the shop is a stopped world
  board->bossBountyUIs.push_back(ui);
}

}  // namespace

void buildBounties(SceneContext& ctx) {
  auto* board = ctx.out.controllers->get<BountiesController>();
  SceneObject& root = progress::screen(ctx, "BountyBoard", TextKeys::bounties, [board] { board->CloseBountyBoard(); });
  SceneObject* content = nullptr;
  board->bountyScroll = progress::list(ctx, root, 32 + kBounties * (kRowHeight + kRowGap) - kRowGap, content);
  for (int i = 0; i < kBounties; ++i) buildRow(ctx, *content, board, i);
  board->bountyBoard = &root;

  // Until the shop has a place for it, the start screen's top row opens the board.
  Button* open = ctx.ui.button(*ctx.out.startScreen, "BountiesButton", {0, 1}, {590, -40}, {140, 140}, ui::kPanel,
                               "boss_portrait", "", [board] { board->OpenBountyBoard(); });
  board->BountyNotification = &progress::badge(ctx, open->object());
  ctx.out.bountyBoard = &root;
}

}  // namespace game
