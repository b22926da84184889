// The quests of cars 2 to 5 on each locked car's panel in the shop: three rows of description,
// progress ("12 / 30"), bar and tick; the car's quest set with its goals and price; and the lock
// over the car on show until it is unlocked and bought.
#include <string>

#include "game/game.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"
#include "game/scene/shop_layout.h"

namespace game {

using namespace platform;

namespace {

// Rows start 174 apart, this height plus the gap below, so the three sit at -130, -304 and -478
// from the panel's top.
constexpr float kQuestRowHeight = 160;
constexpr float kQuestRowGap = 14;

// One quest's row on the panel, wired to its component.
template <class Q>
Q* questRow(SceneContext& ctx, SceneObject& panel, int n, std::string_view key) {
  // `n` counts from 0 and the object's name from 1, so row 0 is "Quest1". Q must offer `setText`,
  // `ProgressBar` and `CheckIcon`; the goal has a different field in each quest type, so the
  // caller fills it in.
  SceneObject& row = ctx.ui.panel(panel, "Quest" + std::to_string(n + 1), {0.5f, 1},
                                  {0, -130 - n * (kQuestRowHeight + kQuestRowGap)}, {900, kQuestRowHeight}, ui::kPanel);
  auto* quest = row.add<Q>();
  SceneObject& desc = ctx.ui.node(row, "Description", {0, 1}, {28, -14}, {520, 72});
  Text* d = ctx.ui.label(desc, key, 44, CASE_TYPE::UNFORMATTED, ui::kText, TextAlign::MiddleLeft);
  // Translations differ in length: a long one shrinks from 44 down to 26 on its single line rather
  // than wrapping into the bar below.
  d->bestFit = true;
  d->minFontSize = 26;
  d->wrap = false;
  // Starts at 560, clear of the description's end at 28 + 520 = 548, and ends at 750, level with
  // the bar's end at 28 + 722.
  SceneObject& progress = ctx.ui.node(row, "Progress", {0, 1}, {560, -14}, {190, 72});
  quest->setText = ctx.ui.text(progress, "0 / 0", 42, ui::kAccent, TextAlign::MiddleRight);
  quest->setText->bestFit = true;
  quest->setText->minFontSize = 24;
  SceneObject& bar = shop::bar(ctx, row, {28, 26}, {722, 40});
  // The lookup is by name and unchecked, so the bar must keep a child called "Fill" that carries
  // an Image.
  quest->ProgressBar = bar.find("Fill")->get<Image>();
  SceneObject& tick = ctx.ui.node(row, "CheckIcon", {1, 0.5f}, {-24, 0}, {104, 104});
  ctx.ui.image(tick, "icon_check")->raycastTarget = false;
  tick.SetActive(false);
  quest->CheckIcon = &tick;
  return quest;
}

// The panel of car index `car` (1..4), taking the place of the shop's plain locked notice.
SceneObject& questPanel(SceneContext& ctx, int car) {
  // The shop's screens must exist by now, each with "Content/Locked" in it. `car` indexes them
  // directly, because screen 0 belongs to the first car, which has no quests.
  SceneObject& screen = *ctx.shop->shopUIs[static_cast<std::size_t>(car)];
  SceneObject& locked = *screen.find("Content/Locked");
  // The plain notice is hidden, not destroyed, and a piece that isn't there is skipped.
  for (const char* plain : {"Padlock", "Title", "Hint"})
    if (SceneObject* o = locked.find(plain)) o->SetActive(false);
  SceneObject& panel = ctx.ui.fill(locked, "Quests");
  SceneObject& title = ctx.ui.node(panel, "Title", {0.5f, 1}, {0, -18}, {700, 96});
  ctx.ui.label(title, TextKeys::quests, 70, CASE_TYPE::UPPER, ui::kAccent);
  return panel;
}

// A padlock over the car on show, on its screen, so it slides away with the car.
SceneObject& lockOverlay(SceneContext& ctx, int car) {
  // Its parent is "Content" rather than "Locked", so it doesn't vanish when "Locked" is switched
  // off; the quest set holds it through `lockedUI`.
  SceneObject& content = *ctx.shop->shopUIs[static_cast<std::size_t>(car)]->find("Content");
  SceneObject& lock = ctx.ui.node(content, "CarLock", {0.5f, 0}, {0, shop::kCarRowBottom - 40}, {230, 230});
  ctx.ui.image(lock, "button", Color{0.05f, 0.06f, 0.1f, 0.7f}, ImageType::Sliced)->raycastTarget = false;
  SceneObject& icon = ctx.ui.fill(lock, "Icon", 30);
  ctx.ui.image(icon, "icon_lock")->raycastTarget = false;
  return lock;
}

template <class Set>
Set* questSet(SceneContext& ctx, SceneObject& panel, int car) {
  auto* set = panel.add<Set>();
  // Prices leave out the first car, hence the shift: car index 1 takes price 0, and index 4 takes
  // price 3.
  set->carPrice = ctx.tuning.shop.carUnlockPrices[static_cast<std::size_t>(car - 1)];
  set->lockedUI = &lockOverlay(ctx, car);
  return set;
}

}  // namespace

void buildQuests(SceneContext& ctx) {
  // Indexed by car, then by row, both from 0: `goals[0][1]` is the second quest of car 2.
  const auto& goals = ctx.tuning.quests.goals;
  AchievementController* a = ctx.achievements;
  // Emptied first, then filled in car order, so entry 0 is car 2 and entry 3 is car 5. Keep the
  // blocks below in that order.
  a->CarAchievements.clear();
  {
    SceneObject& p = questPanel(ctx, 1);
    // Each line below does two things: the inner assignment links the row to the set and yields
    // the row's pointer, through which its goal is then set.
    auto* set = questSet<AchievementsCar2>(ctx, p, 1);
    (set->achLvl = questRow<ReachLvl>(ctx, p, 0, LString::CAR_2_QUEST_1))->reachLvl = goals[0][0];
    (set->achCars = questRow<DestroyCars>(ctx, p, 1, LString::CAR_2_QUEST_2))->destroyedCars = goals[0][1];
    (set->achKm = questRow<DriveKm>(ctx, p, 2, LString::CAR_2_QUEST_3))->drivedKm = goals[0][2];
    a->CarAchievements.push_back(set);
  }
  {
    SceneObject& p = questPanel(ctx, 2);
    auto* set = questSet<AchievementsCar3>(ctx, p, 2);
    (set->achKm = questRow<ReachKm>(ctx, p, 0, LString::CAR_3_QUEST_1))->reachKm = goals[1][0];
    (set->achCars = questRow<DestroyPolice>(ctx, p, 1, LString::CAR_3_QUEST_2))->destroyedCars = goals[1][1];
    (set->achBoost = questRow<TookBoosters>(ctx, p, 2, LString::CAR_3_QUEST_3))->tookBooster = goals[1][2];
    a->CarAchievements.push_back(set);
  }
  {
    SceneObject& p = questPanel(ctx, 3);
    auto* set = questSet<AchievementsCar4>(ctx, p, 3);
    (set->achLvl = questRow<ReachLvl>(ctx, p, 0, TextKeys::Car_4_quest_1))->reachLvl = goals[2][0];
    (set->achHeals = questRow<QuestHeals>(ctx, p, 1, TextKeys::Car_4_quest_2))->healsToTake = goals[2][1];
    (set->achRevive = questRow<QuestRevive>(ctx, p, 2, TextKeys::Car_4_quest_3))->revivesToUse = goals[2][2];
    a->CarAchievements.push_back(set);
  }
  {
    SceneObject& p = questPanel(ctx, 4);
    // Two rows here share the type ReachLvl, so the set keeps them apart as `achLvl1` and
    // `achLvl2`, with goals from columns 0 and 2.
    auto* set = questSet<AchievementsCar5>(ctx, p, 4);
    (set->achLvl1 = questRow<ReachLvl>(ctx, p, 0, TextKeys::Car_5_quest_1))->reachLvl = goals[3][0];
    (set->achCars = questRow<DestroyPolice>(ctx, p, 1, TextKeys::Car_5_quest_2))->destroyedCars = goals[3][1];
    (set->achLvl2 = questRow<ReachLvl>(ctx, p, 2, TextKeys::Car_5_quest_3))->reachLvl = goals[3][2];
    a->CarAchievements.push_back(set);
  }
}

}  // namespace game
