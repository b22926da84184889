/*
 * Plays the game through the same pointer input a finger would use. findObjects looks up the
 * controls, labels and pools once; after that, each frame either continues a tap or drag under
 * way, or reads the screen into screen_, asks chooseScreenAction for an action and passes it to
 * act. act either steers through drive, keeping the finger on the road, or lifts that finger and
 * taps or scrolls after a short look. state_ records what the single finger is doing, so one press
 * ends before another begins.
 */
#include "game/autopilot/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "game/autopilot/lane_danger.h"
#include "game/player/car_shot.h"
#include "game/road/object_pooler.h"
#include "game/traffic/traffic_car_health.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/physics/box_shape.h"
#include "platform/physics/circle_shape.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace game {

using platform::SceneObject;
using platform::Vec2;

namespace {

// Where each control lives, by object path (a part's button is on each car's own upgrade screen:
// "%" stands for the car's number, 1 to 5).
struct ControlPath {
  Control control;
  const char* path;
};
constexpr ControlPath kPaths[] = {
    {Control::Play, "Canvas/StartScreen/PlayButton"},
    {Control::PlayLocked, "Canvas/StartScreen/PlayButtonLocked"},
    {Control::BuyCar, "Canvas/StartScreen/BuyCarButton"},
    {Control::LeftArrow, "Canvas/StartScreen/LeftArrow"},
    {Control::RightArrow, "Canvas/StartScreen/RightArrow"},
    {Control::UpgradesTab, "Canvas/StartScreen/Tabs/UpgradesTab"},
    {Control::PowerUpsTab, "Canvas/StartScreen/Tabs/PowerUpsTab"},
    {Control::Shield, "Canvas/StartScreen/CarUpgrades/Car%Upgrades/Content/Shield/Buy"},
    {Control::MainGun, "Canvas/StartScreen/CarUpgrades/Car%Upgrades/Content/MainGun/Buy"},
    {Control::SideGuns, "Canvas/StartScreen/CarUpgrades/Car%Upgrades/Content/SideGuns/Buy"},
    {Control::Magnet, "Canvas/StartScreen/PowerUps/Magnet/Buy"},
    {Control::Nitro, "Canvas/StartScreen/PowerUps/Nitro/Buy"},
    {Control::Laser, "Canvas/StartScreen/PowerUps/Laser/Buy"},
    {Control::RocketPowerUp, "Canvas/StartScreen/PowerUps/Rocket/Buy"},
    {Control::Heal, "Canvas/StartScreen/PowerUps/Heal/Buy"},
    {Control::RapidShot, "Canvas/StartScreen/PowerUps/RapidShot/Buy"},
    {Control::Trophies, "Canvas/StartScreen/TrophiesButton"},
    {Control::Bounties, "Canvas/StartScreen/BountiesButton"},
    {Control::TrophiesClose, "Canvas/TrophyScreen/Close"},
    {Control::BountiesClose, "Canvas/BountyBoard/Close"},
    {Control::Revive, "Canvas/ReviveUI/Panel/Box/ReviveButton"},
    {Control::Decline, "Canvas/ReviveUI/Panel/Box/DeclineButton"},
    {Control::Restart, "Canvas/DeathUI/Panel/Box/RestartButton"},
    {Control::Shop, "Canvas/DeathUI/Panel/Box/ShopButton"},
    {Control::Resume, "Canvas/PauseUI/Panel/Box/ResumeButton"},
    {Control::SettingsClose, "Canvas/SettingsUI/Panel/Box/CloseButton"},
    {Control::ControlsClose, "Canvas/ControlsUI/Panel/Box/CloseButton"},
    {Control::HelpBack, "Canvas/HelpUI/Panel/Box/BackButton"},
    {Control::HelpPauseBack, "Canvas/HelpPauseUI/Panel/Box/BackButton"},
    {Control::AdSkip, "Ads/AdvertCanvas/Card/SkipButton"},
    {Control::InstructionsClose, "Canvas/InstructionsMenu/InstructionsCloseButton"},
    {Control::Pause, "Canvas/HUD/PauseButton"},
};

// The road's things by pool, and what each is worth driving for: an item more than a coin, the
// revive most (it is the only way to go on after a crash), and the ambulance as a target, since
// it is the one vehicle that drops health and revives.
struct PoolKind {
  const char* tag;
  Seen what;
  float worth = 1;
  bool worthRamming = false;
};
constexpr float kItemWorth = 3;
constexpr float kReviveWorth = 8;
constexpr float kAmbulanceWorth = 2.5f;
constexpr const char* kRevivePool = "Revive";
constexpr PoolKind kPools[] = {
    {"TrafficCar", Seen::Traffic},
    {"Truck", Seen::Traffic},
    {"Police", Seen::Traffic},
    {"HealthCar", Seen::Traffic, kAmbulanceWorth, true},
    {"Tanker", Seen::Traffic},
    {"CashVan", Seen::Traffic},
    {"IceCreamVan", Seen::Traffic},
    {"Hole", Seen::Hole},
    {"Rocket", Seen::Rocket},
    {"Mine", Seen::Mine},
    {"PoliceBullet", Seen::Bullet},
    {"EnemyShot1", Seen::Bullet},
    {"EnemyShot4", Seen::Bullet},
    {"Coin", Seen::Pickup},
    {"Magnet", Seen::Pickup, kItemWorth},
    {"Nitro", Seen::Pickup, kItemWorth},
    {"Laser", Seen::Pickup, kItemWorth},
    {"RocketPowerUp", Seen::Pickup, kItemWorth},
    {"RapidShot", Seen::Pickup, kItemWorth},
    {"Health", Seen::Pickup, kItemWorth},
    {kRevivePool, Seen::Pickup, kReviveWorth},
};

// Joined to a prefix in readRoad to name a river part, such as SpringBoardLeft or
// Roadblocks/RoadblocksLeft.
constexpr const char* kRiverLanes[] = {"Left", "Center", "Right"};
// The river parts' half lengths replace the measured ones, so only their width comes from their
// shape.
constexpr float kRoadblockHalfLength = 0.3f;
constexpr float kSpringboardHalfLength = 0.6f;
// Used for a boss that has neither a box nor a circle shape.
constexpr float kBossHalfSize = 1.0f;
// A scroll is a drag of this many frames, this far in all (screen pixels).
constexpr int kDragFrames = 8;
constexpr float kDragReach = 0.3f;  // of the screen's height
// The finger rests on the road this far down the screen, clear of the HUD.
constexpr float kFingerRow = 0.72f;

Vec2 centre(const SceneObject& o) {
  const auto* layout = o.get<platform::RectLayout>();
  // Without a layout the result is a point off the screen.
  if (!layout) return {-1, -1};
  const platform::Rect r = layout->screenRect();
  return {r.x + r.w / 2, r.y + r.h / 2};
}

const platform::Text* shownText(const SceneObject* o) {
  // A hidden object or a disabled text counts as no label, so the readers below report no number
  // instead of a stale one.
  const platform::Text* text = o && o->activeInHierarchy() ? o->get<platform::Text>() : nullptr;
  return text && text->enabled() ? text : nullptr;
}

// One more digit on a number being read; a label with more digits than an int holds reads as the
// most an int holds.
int addDigit(int value, char digit) {
  constexpr int kMost = std::numeric_limits<int>::max();
  const int d = digit - '0';
  // A negative value means no digit has been read yet, so the first digit replaces it: -1 becomes
  // 4, and a following 2 makes 42.
  if (value < 0) return d;
  // The test comes before the multiplication, so the int cannot overflow. With a 32-bit int and
  // digit 7 the limit is (2147483647 - 7) / 10 = 214748364: that value still becomes 2147483647,
  // and a larger one is held at the maximum.
  return value > (kMost - d) / 10 ? kMost : value * 10 + d;
}

// The number a label shows, its digits read together ("1 200" and "1,200" read alike); -1 when it
// shows none.
int readAmount(const SceneObject* label) {
  const platform::Text* text = shownText(label);
  if (!text) return -1;
  // Every character that is not a digit is skipped, signs and decimal points included, so "1.5"
  // reads as 15.
  int value = -1;
  for (char c : text->text)
    if (c >= '0' && c <= '9') value = addDigit(value, c);
  return value;
}

// The numbers of "a / b" on a label; false when it does not show two.
bool readPair(const SceneObject* label, int& a, int& b) {
  const platform::Text* text = shownText(label);
  if (!text) return false;
  int got[2] = {-1, -1};
  int n = 0;
  for (char c : text->text) {
    if (c >= '0' && c <= '9') {
      got[n] = addDigit(got[n], c);
    } else if (c == '/' && got[n] >= 0 && n == 0) {
      // Only the first slash after a digit moves on to the second number. Later slashes are
      // ignored, so n stays within the two entries of got.
      n = 1;
    }
  }
  // For a shown text both outputs are written even when the result is false, with -1 for a missing
  // number, so callers must check the result before using them.
  a = got[0];
  b = got[1];
  return a >= 0 && b >= 0;
}

// The price of a buy button: on the button itself (a car's parts) or beside it on its row (the
// power-ups).
int readPrice(const SceneObject& button) {
  // A Price on the button decides the answer even when it cannot be read: the result is then -1,
  // and the row is not tried.
  if (const SceneObject* own = button.find("Price")) return readAmount(own);
  const SceneObject* row = button.parent();
  return row ? readAmount(row->find("Price")) : -1;
}

// The level on an upgrade's row ("3 / 10"); -1 when it shows none.
int readLevel(const SceneObject& button) {
  const SceneObject* row = button.parent();
  // top is read only to make sure the label shows a pair; for "3 / 10" the result is 3.
  int level = 0, top = 0;
  return row && readPair(row->find("Level"), level, top) ? level : -1;
}

// The size of a thing on the road from its shape; `fallback` when it has none.
void measure(const SceneObject& o, Sighting& s, float fallback) {
  // A box is preferred when an object has both shapes. Its size is the full extent and is halved,
  // while a circle's radius is already a half size.
  if (const auto* box = o.get<platform::BoxShape>()) {
    s.halfWidth = box->size.x * 0.5f;
    s.halfLength = box->size.y * 0.5f;
  } else if (const auto* circle = o.get<platform::CircleShape>()) {
    s.halfWidth = s.halfLength = circle->radius;
  } else {
    s.halfWidth = s.halfLength = fallback;
  }
}

}  // namespace

void Autopilot::onCreate() {
  // These two settings are copied once here, so changing them afterwards does not alter the copies
  // in memory_.
  memory_.restartsBeforeShop = settings.restartsBeforeShop;
  memory_.saveForCarAt = settings.saveForCarAt;
}

void Autopilot::onFirstFrame() { findObjects(); }

void Autopilot::findObjects() {
  platform::Scene& s = scene();
  input_ = s.service<platform::Input>();
  ui_ = s.service<platform::UiSystem>();
  for (const ControlPath& p : kPaths) {
    // The control's enum value is its index in controls_; readScreen and actionTarget index the
    // array the same way.
    Watched& w = controls_[static_cast<std::size_t>(p.control)];
    const std::string path = p.path;
    // A path without "%" fills only the first slot. With it, the five slots hold one object per
    // car: "Car%Upgrades" becomes Car1Upgrades in slot 0 and Car5Upgrades in slot 4.
    const std::size_t car = path.find('%');
    if (car == std::string::npos) {
      w.objects[0] = s.find(path);
    } else {
      for (int i = 0; i < 5; ++i)
        w.objects[static_cast<std::size_t>(i)] =
            s.find(path.substr(0, car) + std::to_string(i + 1) + path.substr(car + 1));
    }
  }
  // Scene names count from 1 and the array from 0, so Trophy1 is row 0.
  for (std::size_t i = 0; i < trophyRows_.size(); ++i)
    trophyRows_[i].objects[0] =
        s.find("Canvas/TrophyScreen/List/Content/Trophy" + std::to_string(i + 1) + "/CollectButton");
  for (std::size_t i = 0; i < bountyRows_.size(); ++i)
    bountyRows_[i].objects[0] =
        s.find("Canvas/BountyBoard/List/Content/Bounty" + std::to_string(i + 1) + "/CollectButton");
  trophyList_ = s.find("Canvas/TrophyScreen/List");
  bountyList_ = s.find("Canvas/BountyBoard/List");
  trophyBadge_ = s.find("Canvas/StartScreen/TrophiesButton/Badge");
  bountyBadge_ = s.find("Canvas/StartScreen/BountiesButton/Badge");
  canBuyBadge_ = s.find("Canvas/DeathUI/Panel/Box/ShopButton/CanBuyItem");
  powerUpsPage_ = s.find("Canvas/StartScreen/PowerUps");
  moneyLabel_ = s.find("Canvas/StartScreen/Money/Amount");
  for (std::size_t car = 0; car < carScreens_.size(); ++car) {
    const std::string screen = "Canvas/StartScreen/CarUpgrades/Car" + std::to_string(car + 1) + "Upgrades";
    carScreens_[car] = s.find(screen);
    for (std::size_t q = 0; q < kQuestsPerCar; ++q)
      questLabels_[car][q] = s.find(screen + "/Content/Locked/Quests/Quest" + std::to_string(q + 1) + "/Progress");
  }
  hud_ = s.find("Canvas/HUD");
  healthLabel_ = s.find("Canvas/HUD/HealthBar/Health");
  for (std::size_t i = 0; i < reviveHearts_.size(); ++i)
    reviveHearts_[i] = s.find("Canvas/HUD/ReviveHeart" + std::to_string(i + 1));
  const char* const guide[][2] = {{"Canvas/StartScreen/ShopBlocker1", "Canvas/StartScreen/ShopHand1"},
                                  {"Canvas/StartScreen/ShopBlocker2", "Canvas/StartScreen/ShopHand2"},
                                  {"Canvas/TrophyScreen/TrophyBlocker1", "Canvas/TrophyScreen/TrophyHand1"},
                                  {"Canvas/TrophyScreen/TrophyBlocker2", "Canvas/TrophyScreen/TrophyHand2"}};
  for (std::size_t i = 0; i < guideSteps_.size(); ++i) {
    SceneObject* blocker = s.find(guide[i][0]);
    // The spotlight is searched for beneath its blocker, so a missing blocker leaves the step
    // without a hole, and readScreen then skips it.
    guideSteps_[i] = {blocker, blocker ? blocker->find("Spotlight") : nullptr, s.find(guide[i][1])};
  }
  for (int i = 0; i < 5; ++i) cars_[static_cast<std::size_t>(i)] = s.find("Cars/Car" + std::to_string(i + 1));
  // Emptied before filling, so that a repeated search does not list a boss twice.
  bosses_.clear();
  for (const char* root : {"Bosses", "OnboardingBosses"})
    if (SceneObject* r = s.find(root))
      for (platform::Transform* c : r->transform.children()) bosses_.push_back(&c->object());
  rocketSigns_.clear();
  if (SceneObject* signs = s.find("Hazards/RocketSigns"))
    for (platform::Transform* c : signs->transform.children()) rocketSigns_.push_back(&c->object());
  pools_.clear();
  rivers_ = nullptr;
  // Pooled things are seen only if the pooler and its queues exist when this runs, because found_
  // keeps onFrame from searching again. Pointers to the queues are kept, not copies, so addPool
  // sees their current contents and the queues must outlive this component.
  if (const ObjectPooler* pooler = ObjectPooler::instance) {
    for (const PoolKind& k : kPools)
      if (const PoolQueue* q = pooler->queue(k.tag))
        pools_.push_back({q, k.what, k.worth, k.worthRamming, std::string_view(k.tag) == kRevivePool});
    rivers_ = pooler->queue("River");
  }
  // Derived from the scene's seed, so the same seed starts the same stream of wander choices.
  random_ = s.random().seed() * 0x9E3779B97F4A7C15ull + 0x5AD0F11Eull;
  found_ = true;
}

std::uint32_t Autopilot::nextRandom() {
  // splitmix64: a stream of its own, so the game's draws stay as they would be without it.
  std::uint64_t z = (random_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

Vec2 Autopilot::screenSize() const {
  const auto* screen = scene().service<platform::ScreenSize>();
  if (screen && screen->width > 0 && screen->height > 0)
    return {static_cast<float>(screen->width), static_cast<float>(screen->height)};
  // The size must be positive: drive clamps the finger between 1 and the width less 1, and a zero
  // width would put the upper bound below the lower.
  return {1080, 1920};
}

void Autopilot::readControl(Watched& w, ControlView& out, bool priced) {
  // Last frame's findings are cleared first, so a control that has since been hidden leaves no
  // target behind.
  w.shown = nullptr;
  w.button = nullptr;
  out = {};
  // The first active object wins, which for a per-car control picks the button on the open upgrade
  // screen.
  for (SceneObject* o : w.objects)
    if (o && o->activeInHierarchy()) {
      w.shown = o;
      break;
    }
  if (!w.shown) return;
  out.shown = true;
  if (priced) {
    out.price = readPrice(*w.shown);
    out.level = readLevel(*w.shown);
  }
  w.button = w.shown->get<platform::Button>();
  // The control stays marked as shown, with its price and level, but is not tappable when its
  // button is missing or disabled or there is no UI system.
  if (!w.button || !w.button->isInteractable() || !ui_) return;
  // The UI is asked what lies under the button's centre, which is where act would press. A button
  // covered by another element there does not count as tappable, even though it is active.
  out.tappable = ui_->buttonAt(centre(*w.shown)) == w.button;
}

void Autopilot::readScreen() {
  for (std::size_t i = 0; i < kControlCount; ++i) {
    const auto c = static_cast<Control>(i);
    // Only the car purchase and the upgrades have a price and level read. kLastUpgradeEnd itself
    // lies outside the range.
    readControl(controls_[i], screen_.controls[i], c == Control::BuyCar || (c >= kFirstUpgrade && c < kLastUpgradeEnd));
  }
  auto readRows = [&](auto& rows, auto& out, const SceneObject* list) {
    const auto* layout = list ? list->get<platform::RectLayout>() : nullptr;
    const platform::Rect window = layout ? layout->screenRect() : platform::Rect{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
      readControl(rows[i], out[i], false);
      if (!out[i].shown || out[i].tappable || !layout) continue;
      const float y = centre(*rows[i].shown).y;
      // Tells which way to scroll: for a list window from 400 to 1400, a row centred at 350 gives
      // -1, one at 1450 gives 1, and one at 900 that cannot be tapped for another reason gives 0.
      out[i].offscreen = y < window.y ? -1 : y > window.y + window.h ? 1 : 0;
    }
  };
  readRows(trophyRows_, screen_.trophyCollect, trophyList_);
  readRows(bountyRows_, screen_.bountyCollect, bountyList_);
  screen_.trophyBadge = trophyBadge_ && trophyBadge_->activeInHierarchy();
  screen_.bountyBadge = bountyBadge_ && bountyBadge_->activeInHierarchy();
  screen_.canBuyBadge = canBuyBadge_ && canBuyBadge_->activeInHierarchy();
  screen_.powerUpsPage = powerUpsPage_ && powerUpsPage_->activeInHierarchy();
  screen_.money = readAmount(moneyLabel_);
  screen_.carOnShow = -1;
  for (std::size_t car = 0; car < carScreens_.size(); ++car)
    if (carScreens_[car] && carScreens_[car]->activeInHierarchy()) {
      screen_.carOnShow = static_cast<int>(car);
      break;
    }
  // -1 marks a quest whose progress cannot be read, as distinct from 0 for one not begun.
  screen_.questDone.fill(-1);
  if (screen_.carOnShow >= 0)
    for (std::size_t q = 0; q < kQuestsPerCar; ++q) {
      int done = 0, goal = 0;
      // A goal of zero counts as done, which also avoids dividing by it. "3 / 4" gives 0.75, and
      // "12 / 10" is capped at 1.
      if (readPair(questLabels_[static_cast<std::size_t>(screen_.carOnShow)][q], done, goal))
        screen_.questDone[q] = goal > 0 ? std::min(1.0f, static_cast<float>(done) / static_cast<float>(goal)) : 1.0f;
    }
  const Vec2 size = screenSize();
  // The road is in reach only when the UI has nothing at the finger's resting row in mid-screen,
  // about (540, 1382) on a 1080 by 1920 screen. Otherwise the driving press would land on that
  // element.
  screen_.roadInReach = hud_ && hud_->activeInHierarchy() && ui_ && !ui_->raycast({size.x * 0.5f, size.y * kFingerRow});
  // A blocker without its hand is between two steps; with it, the hand points through the hole.
  screen_.guide = ScreenView::Guide::None;
  screen_.guideTappable = false;
  guideHole_ = nullptr;
  for (const GuideStep& step : guideSteps_) {
    // The first active blocker decides the guide's state, and the break below ignores any after
    // it.
    if (!step.blocker || !step.blocker->activeInHierarchy()) continue;
    if (step.hand && step.hand->activeInHierarchy() && step.hole) {
      screen_.guide = ScreenView::Guide::Pointing;
      guideHole_ = step.hole;
      screen_.guideTappable = ui_ && ui_->buttonAt(centre(*step.hole)) != nullptr;
    } else {
      screen_.guide = ScreenView::Guide::Waiting;
    }
    break;
  }
}

void Autopilot::addPool(const PoolWatch& watch) {
  const PoolQueue* queue = watch.queue;
  const Seen what = watch.what;
  for (SceneObject* o : *queue) {
    // A queue also holds objects that are not in use; only active ones are on the road.
    if (!o->activeInHierarchy()) continue;
    Sighting s;
    s.what = what;
    s.worth = watch.worth;
    s.worthRamming = watch.worthRamming;
    const platform::Vec3 p = o->transform.position();
    s.x = p.x;
    s.y = p.y;
    measure(*o, s, 0.4f);
    if (what == Seen::Traffic) {
      // A burning wreck is scenery: it neither rams nor takes bullets.
      const auto* health = o->get<TrafficCarHealth>();
      if (health && health->death) continue;
    } else if (what == Seen::Bullet) {
      if (const auto* shot = o->get<CarShot>()) {
        const platform::Vec3 dir = o->transform.up();
        // A bullet flies along its own up direction: pointing straight down at speed 6 gives a
        // velocity of (0, -6).
        s.vx = dir.x * shot->speed;
        s.vy = dir.y * shot->speed;
      }
    }
    road_.add(s);
  }
}

void Autopilot::readRoad() {
  road_.clear();
  // The health read-out is a percentage.
  const int percent = readAmount(healthLabel_);
  // An unreadable label counts as full health; 45 on the label becomes 0.45.
  road_.health = percent < 0 ? 1.0f : static_cast<float>(percent) / 100.0f;
  for (SceneObject* car : cars_)
    if (car && car->activeInHierarchy()) {
      const platform::Vec3 p = car->transform.position();
      // The car's position must be known before the rocket signs are read below, since they use
      // its height.
      road_.carX = p.x;
      road_.carY = p.y;
      break;
    }
  // One revive is held at most: with the heart showing, another is not worth a swerve.
  bool reviveHeld = false;
  for (const SceneObject* heart : reviveHearts_) reviveHeld = reviveHeld || (heart && heart->activeInHierarchy());
  for (const PoolWatch& w : pools_)
    if (!(w.revive && reviveHeld)) addPool(w);
  for (SceneObject* sign : rocketSigns_) {
    if (!sign->activeInHierarchy()) continue;
    Sighting s;
    s.what = Seen::RocketSign;
    s.x = sign->transform.position().x;
    // The sign is placed level with the car instead of at its own height, so it marks a lane
    // threatened now.
    s.y = road_.carY;
    s.halfWidth = 0.3f;
    road_.add(s);
  }
  if (rivers_) {
    for (SceneObject* river : *rivers_) {
      if (!river->activeInHierarchy()) continue;
      // Each river lane has a springboard (open) or roadblocks (closed), found by the lane's name.
      auto sight = [&](const char* prefix, const char* lane, Seen what, float share, float halfLength) {
        // The longest name, Roadblocks/RoadblocksCenter, takes 27 characters and the terminator,
        // within the 32 here. A longer one would be cut short and not be found.
        std::array<char, 32> name{};
        std::snprintf(name.data(), name.size(), "%s%s", prefix, lane);
        SceneObject* part = river->find(name.data());
        if (!part || !part->activeInHierarchy()) return;
        Sighting s;
        s.what = what;
        const platform::Vec3 p = part->transform.position();
        s.x = p.x;
        s.y = p.y;
        measure(*part, s, share);
        // Overrides what measure just set, so it has to come after that call.
        s.halfLength = halfLength;
        road_.add(s);
      };
      for (const char* lane : kRiverLanes) {
        sight("SpringBoard", lane, Seen::Springboard, 0.85f, kSpringboardHalfLength);
        sight("Roadblocks/Roadblocks", lane, Seen::Roadblock, 1.0f, kRoadblockHalfLength);
      }
    }
  }
  for (SceneObject* boss : bosses_) {
    if (!boss->activeInHierarchy()) continue;
    Sighting s;
    s.what = Seen::Boss;
    const platform::Vec3 p = boss->transform.position();
    s.x = p.x;
    s.y = p.y;
    measure(*boss, s, kBossHalfSize);
    road_.add(s);
  }
}

SceneObject* Autopilot::actionTarget(const ScreenAction& action) const {
  // The targets were filled in by this frame's readScreen, so that must run first. A row must be a
  // valid index, as it is not checked here. A null result makes act press nothing.
  switch (action.kind) {
    case ScreenAction::Kind::Tap:
      return controls_[static_cast<std::size_t>(action.control)].shown;
    case ScreenAction::Kind::TapTrophyRow:
      return trophyRows_[static_cast<std::size_t>(action.row)].shown;
    case ScreenAction::Kind::TapBountyRow:
      return bountyRows_[static_cast<std::size_t>(action.row)].shown;
    case ScreenAction::Kind::TapGuided:
      return guideHole_;
    case ScreenAction::Kind::ScrollTrophies:
      return trophyList_;
    case ScreenAction::Kind::ScrollBounties:
      return bountyList_;
    default:
      return nullptr;
  }
}

void Autopilot::liftDrivingFinger() {
  // Does nothing unless a driving press is held, so act can call it before any other action.
  // Without the release, the next pointerDown would arrive while the finger is still down.
  if (state_ != Hand::Driving) return;
  input_->pointerUp(fingerAt_.x, fingerAt_.y);
  state_ = Hand::Free;
}

void Autopilot::onFrame() {
  if (!found_) findObjects();
  if (!input_) return;
  // Unscaled time keeps the look before a tap running on menus that pause the game.
  const float dt = scene().time().unscaledFrameTime;

  // A tap is a press and, on the next frame, a release at the same place; a scroll a drag.
  if (state_ == Hand::Tapping) {
    input_->pointerUp(press_.x, press_.y);
    state_ = Hand::Free;
    // Starts a new look, so the same action cannot be repeated on the very next frame.
    looked_ = 0;
    return;
  }
  if (state_ == Hand::Dragging) {
    const float reach = screenSize().y * kDragReach;
    ++dragStep_;
    // Measured from the press point, not from the last position. On a screen 1920 high the reach
    // is 576 pixels, so direction 1 moves the finger up 72 per frame. Steps 1 to 7 are moves, and
    // step 8 releases it 576 above the start.
    const Vec2 at{press_.x, press_.y - static_cast<float>(dragDirection_) * reach * static_cast<float>(dragStep_) /
                                           static_cast<float>(kDragFrames)};
    if (dragStep_ < kDragFrames) {
      input_->pointerMove(at.x, at.y);
    } else {
      input_->pointerUp(at.x, at.y);
      state_ = Hand::Free;
      looked_ = 0;
    }
    return;
  }

  readScreen();
  const ScreenAction action = chooseScreenAction(screen_, memory_);
  // The look is timed per action: a different choice starts it again, so a tap needs the same
  // choice to hold for the whole of lookSeconds.
  if (!(action == lastAction_)) looked_ = 0;
  lastAction_ = action;
  looked_ += dt;
  act(action, dt);
}

void Autopilot::act(const ScreenAction& action, float dt) {
  if (action.kind == ScreenAction::Kind::Drive) {
    drive(dt);
    return;
  }
  // Comes before the waiting checks below, so the car is not steered while a menu is being looked
  // at.
  liftDrivingFinger();
  if (action.kind == ScreenAction::Kind::Wait) return;
  // A moment on each screen first, as a player looks before tapping.
  if (looked_ < settings.lookSeconds) return;
  SceneObject* target = actionTarget(action);
  if (!target) return;
  press_ = centre(*target);
  // Reached once per press, not on each frame the action is proposed, so memory_ is told only of
  // actions really carried out.
  noteAction(action, screen_, memory_);
  ++tally.taps;
  if (action.kind == ScreenAction::Kind::ScrollTrophies || action.kind == ScreenAction::Kind::ScrollBounties) {
    dragDirection_ = action.direction;
    dragStep_ = 0;
    state_ = Hand::Dragging;
  } else {
    state_ = Hand::Tapping;
    if (action.kind == ScreenAction::Kind::TapTrophyRow || action.kind == ScreenAction::Kind::TapBountyRow)
      ++tally.collected;
    else if (action.control == Control::Play || action.control == Control::Restart)
      ++tally.runs;
    else if (action.control == Control::BuyCar || (action.control >= kFirstUpgrade && action.control < kLastUpgradeEnd))
      ++tally.purchases;
  }
  // Only the press happens here. onFrame sends the release from press_ and state_, which are
  // therefore set for either kind of action beforehand.
  input_->pointerDown(press_.x, press_.y);
}

void Autopilot::drive(float dt) {
  readRoad();
  lanes_ = buildLaneMap(road_, std::span<const float>(laneX), settings);
  // With no lanes the finger is left as it is; going on would take a remainder by zero below.
  if (lanes_.count == 0) return;
  const int current = lanes_.nearest(road_.carX);

  wandered_ += dt;
  if (wandered_ >= settings.wanderSeconds) {
    wandered_ = 0;
    // The remainder keeps the draw within the lanes: with three of them it is 0, 1 or 2. The
    // result is only passed to chooseLane, which makes the actual choice.
    wanderLane_ = static_cast<int>(nextRandom() % lanes_.count);
  }
  const int target = chooseLane(lanes_, current, choice_, wanderLane_, settings);
  if (target != choice_.target) {
    choice_.target = target;
    // heldSeconds measures how long the target has stayed the same, so it restarts with each
    // change; chooseLane is given it through choice_ on the next frame.
    choice_.heldSeconds = 0;
  } else {
    choice_.heldSeconds += dt;
  }

  // The finger leads the car towards the lane and comes to rest over it as the car arrives: a firm
  // drag that eases in, as a player steers.
  const float goal = lanes_.lanes[static_cast<std::size_t>(target)].x;
  // The finger's offset is the remaining distance times the lead. With a lead of 1.5 and a goal at
  // 1, a car at 0 puts the finger at 1.5, a car at 0.8 puts it at 1.1, and a car at 1 puts it on
  // the goal.
  const float fingerX = road_.carX + (goal - road_.carX) * settings.steerLead;
  const Vec2 size = screenSize();
  // Mid-screen is used when there is no main camera to convert the road position.
  float sx = size.x * 0.5f;
  if (const platform::Camera* camera = platform::Camera::main)
    sx = camera->WorldToScreenPoint({fingerX, road_.carY, 0}).x;
  // A lead beyond the road's edge could fall outside the screen, so the finger is held at least
  // one pixel inside it.
  fingerAt_ = {std::clamp(sx, 1.0f, size.x - 1), size.y * kFingerRow};
  // The first driving frame presses and later ones only move, so steering is one continuous drag
  // until liftDrivingFinger ends it.
  if (state_ != Hand::Driving) {
    input_->pointerDown(fingerAt_.x, fingerAt_.y);
    state_ = Hand::Driving;
  } else {
    input_->pointerMove(fingerAt_.x, fingerAt_.y);
  }
}

}  // namespace game
