// Every text of every screen, in every language, measured the way the renderer draws it: it fits its
// rect, keeps a margin from the edge of the button or panel it sits on and from every icon, button
// and other text there, sits centred on its button, and is never half-covered by an open panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/scene/game_scene.h"
#include "platform/app/engine.h"
#include "platform/render/painter.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"

using namespace platform;

namespace {

constexpr float kMargin = 10;  // reference pixels a text keeps from edges and neighbours

std::string pathOf(const SceneObject& o) {
  std::string path = o.name;
  for (const SceneObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

bool isWithin(const SceneObject& o, const SceneObject& root) {
  for (const SceneObject* p = &o; p; p = p->parent())
    if (p == &root) return true;
  return false;
}

Rect inset(const Rect& r, float by) { return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by}; }
bool inside(const Rect& in, const Rect& out, float slack = 0.5f) {
  return in.x >= out.x - slack && in.y >= out.y - slack && in.x + in.w <= out.x + out.w + slack &&
         in.y + in.h <= out.y + out.h + slack;
}
bool overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool drawn(const SceneObject& o) {
  if (!o.activeInHierarchy()) return false;
  if (const auto* t = o.get<Text>()) return t->enabled() && !t->text.empty() && t->drawColor().a > 0.01f;
  if (const auto* i = o.get<Image>()) return i->enabled() && i->drawColor().a > 0.01f;
  return false;
}

class TextFit {
 public:
  TextFit(Engine& engine, const game::GameSceneObjects& o, std::string language)
      : engine_(engine), o_(o), language_(std::move(language)) {}

  // Draws a frame of the screen as it is now and checks every text on it.
  void check(const char* screen) {
    engine_.renderer().render();
    Painter& painter = engine_.renderer().painter();
    const float scale = o_.canvas->get<Canvas>()->scaleFactor();
    const float margin = kMargin * scale;
    const SceneObject* modal = openModalBox();

    // A page open over the start screen (the trophies, the bounties) hides it whole: only the page
    // is read. A tutorial's shade lies over the whole screen by design, so it is no neighbour.
    const SceneObject* page = nullptr;
    for (const SceneObject* p : {o_.trophyScreen, o_.bountyBoard})
      if (p->activeInHierarchy()) page = p;
    std::vector<const SceneObject*> texts, others;
    engine_.scene().forEachObject([&](const SceneObject& s) {
      if (!isWithin(s, *o_.canvas) || !drawn(s) || !s.get<RectLayout>() || cutByList(s)) return;
      if (page && !isWithin(s, *page)) return;
      if (s.get<Text>())
        texts.push_back(&s);
      else if (!underShade(s))
        others.push_back(&s);
    });
    for (const SceneObject* s : texts) {
      const Text& t = *s->get<Text>();
      const Rect rect = s->get<RectLayout>()->screenRect();
      const Rect ink = inkOf(painter, t, rect, scale);
      auto fail = [&](const std::string& what) {
        ADD_FAILURE() << language_ << ", " << screen << ": \"" << t.text << "\" (" << pathOf(*s) << ") " << what;
      };
      // The letters fit the rect; their outline may stand out of it by its width.
      if (!inside(inset(ink, t.style(scale).outlineWidth), rect)) fail("overflows its rect");

      // An open panel covers what is behind it whole, or leaves it whole; what it covers is not
      // looked at further.
      if (modal && !isWithin(*s, *modal->parent()->parent())) {
        const Rect box = modal->get<RectLayout>()->screenRect();
        if (overlaps(ink, box) && !inside(ink, box)) fail("peeks out from under " + pathOf(*modal));
        continue;
      }

      // What the text sits on: the nearest button or panel behind it, else the screen.
      const SceneObject* holder = s->parent();
      while (holder && !(holder->get<Image>() && drawn(*holder))) holder = holder->parent();
      const Rect area = holder ? holder->get<RectLayout>()->screenRect()
                               : Rect{0, 0, float(engine_.screenWidth()), float(engine_.screenHeight())};
      if (!inside(ink, inset(area, margin)))
        fail("comes closer than " + std::to_string(int(kMargin)) + " to the edge of " +
             (holder ? pathOf(*holder) : std::string("the screen")));
      if (holder && holder->get<Button>() && std::fabs(ink.center().x - area.center().x) > 2 * scale)
        fail("sits off centre on its button");

      // Neighbours on the same holder: icons, buttons, other texts. A free-standing text keeps away
      // from buttons only (it may sit on a picture made to be its backdrop).
      auto near = [&](const Rect& other) { return overlaps(inset(ink, -margin), other); };
      for (const SceneObject* n : others) {
        if (n == holder || isWithin(*s, *n) || (modal && !isWithin(*n, *modal->parent()->parent()))) continue;
        if (holder ? !isWithin(*n, *holder) : !n->get<Button>()) continue;
        if (near(n->get<RectLayout>()->screenRect())) fail("crowds " + pathOf(*n));
      }
      for (const SceneObject* n : texts) {
        if (n == s || !holder || !isWithin(*n, *holder)) continue;
        if (near(inkOf(painter, *n->get<Text>(), n->get<RectLayout>()->screenRect(), scale)))
          fail("crowds \"" + n->get<Text>()->text + "\"");
      }
    }
  }

 private:
  static Rect inkOf(Painter& painter, const Text& t, const Rect& r, float scale) {
    TextStyle st = t.style(scale);
    st.pixelSize = t.drawnPixelSize();
    const Vec2 m = painter.measureText(t.text, st, st.wrap ? r.w : 0);
    const Rect block{r.x + (r.w - m.x) * st.alignX, r.y + (r.h - m.y) * st.alignY, m.x, m.y};
    return inset(block, -st.outlineWidth);
  }
  // A row a scrolling list's window cuts or hides is not what the player reads; scrolled in whole,
  // the same row is.
  static bool cutByList(const SceneObject& o) {
    const Rect r = o.get<RectLayout>()->screenRect();
    for (const SceneObject* p = o.parent(); p; p = p->parent())
      if (const auto* m = p->get<Mask>(); m && !m->inverted && !inside(r, p->get<RectLayout>()->screenRect()))
        return true;
    return false;
  }
  static bool underShade(const SceneObject& o) {
    for (const SceneObject* p = o.parent(); p; p = p->parent())
      if (const auto* m = p->get<Mask>(); m && m->inverted) return true;
    return false;
  }
  const SceneObject* openModalBox() const {
    // The settings panel opens over the pause panel.
    for (const SceneObject* root :
         {o_.controlsPanel, o_.comfortPanel, o_.settingsPanel, o_.pausePanel, o_.reviveUI, o_.deathUI})
      if (const SceneObject* panel = root->find("Panel"); panel && panel->activeInHierarchy())
        return root->find("Panel/Box");
    return nullptr;
  }

  Engine& engine_;
  const game::GameSceneObjects& o_;
  std::string language_;
};

class TextsFit : public ::testing::TestWithParam<const char*> {};

TEST_P(TextsFit, OnEveryScreen) {
  Engine engine(EngineConfig{.seed = 1, .echoLog = false});
  game::GameSceneObjects o;
  std::string error;
  ASSERT_TRUE(game::GameScene::build(engine, &error, &o)) << error;
  game::OnboardingController::instance->Onboarded = 1;  // past the first start's tutorial
  engine.runFrames(3);
  game::LocalizationController* localization = o.controllers->get<game::LocalizationController>();
  localization->SetLanguage(GetParam());
  engine.runFrames(2);
  TextFit fit(engine, o, GetParam());
  auto* stop = game::StopController::instance;

  fit.check("start screen");
  // The shop's other faces: the power-ups (locked, then at the top), the car's parts at the top,
  // and a car not owned yet.
  auto tap = [&](const char* path) {
    o.startScreen->find(path)->get<Button>()->click();
    engine.runFrames(2);
  };
  auto* shop = game::ShopController::instance;
  tap("Tabs/PowerUpsTab");
  fit.check("power-ups");
  shop->magnet = shop->nitro = shop->laser = shop->rocket = shop->heal = shop->rapidshot = 10;
  shop->shield = shop->gun = shop->doubleGun = 10;
  shop->LoadUI();
  engine.runFrames(2);
  fit.check("power-ups at the top");
  tap("Tabs/UpgradesTab");
  fit.check("parts at the top");
  tap("RightArrow");
  engine.runFrames(40);
  fit.check("a locked car");
  tap("LeftArrow");
  engine.runFrames(40);
  // The trophy screen and the bounty board with rewards in every state: waiting to be collected
  // (collect buttons), collected (the "collected" text, "defeated"), and still to earn.
  {
    auto* score = game::ScoreController::instance;
    const int level = score->level;
    score->level = 6;
    score->OverallKilledCars = 600;
    auto* trophies = game::AchievementController::instance;
    trophies->GetTrophyAchievements()[0]->SetCollected(true);
    game::BountiesController::instance->GetBossBounties()[3]->SetCollected(true);
    o.startScreen->find("TrophiesButton")->get<Button>()->click();
    engine.runFrames(2);
    fit.check("trophy screen");
    trophies->CloseTrophyScreen();
    o.startScreen->find("BountiesButton")->get<Button>()->click();
    engine.runFrames(2);
    fit.check("bounty board");
    game::BountiesController::instance->CloseBountyBoard();
    score->level = level;
  }
  // A fresh game's levels again, so the result screen below has something to offer.
  shop->magnet = shop->nitro = shop->laser = shop->rocket = shop->heal = shop->rapidshot = 0;
  shop->shield = shop->gun = shop->doubleGun = 0;
  shop->LoadUI();
  stop->SetSettings();
  engine.runFrames(40);
  fit.check("settings over the start screen");
  o.settingsPanel->find("Panel/Box/ControlsButton")->get<Button>()->click();
  engine.runFrames(2);
  fit.check("controls");
  o.controlsPanel->find("Panel/Box/SteerLeftRow/Key")->get<Button>()->click();
  engine.runFrames(2);
  fit.check("controls waiting for a key");
  o.controlsPanel->find("Panel/Box/CloseButton")->get<Button>()->click();
  engine.runFrames(2);
  o.settingsPanel->find("Panel/Box/ComfortButton")->get<Button>()->click();
  engine.runFrames(2);
  fit.check("comfort");
  // The longest value of each switch.
  for (const char* row : {"ShakeRow", "FlashesRow", "FocusPauseRow"})
    o.comfortPanel->find(std::string("Panel/Box/") + row + "/Switch")->get<Button>()->click();
  engine.runFrames(2);
  fit.check("comfort, switched");
  o.comfortPanel->find("Panel/Box/CloseButton")->get<Button>()->click();
  engine.runFrames(2);
  stop->UnsetSettings();
  engine.runFrames(40);
  o.playButton->get<Button>()->click();
  engine.runSeconds(0.6f);  // the level banner is showing
  fit.check("run");
  stop->PauseGame();
  engine.runFrames(40);
  fit.check("pause");
  stop->SetSettings();
  engine.runFrames(40);
  fit.check("settings over the pause panel");
  stop->UnsetSettings();
  stop->UnPauseGame();
  engine.runFrames(40);

  // A death with a revive held: the offer, then (declined) the result screen counted up, with the
  // new-best badge and the shop's badge showing.
  game::PowerUpController::instance->revives = 1;
  game::MoneyController::instance->money = 100000;
  game::HealthController::instance->substractHealth(5000, false);
  engine.runSeconds(1.5f);
  fit.check("revive offer");
  o.reviveUI->find("Panel/Box/DeclineButton")->get<Button>()->click();
  // Declining plays an advert first; the result screen follows it.
  engine.runSeconds(game::OfflineInterstitial::kCountdownSeconds + 3);
  ASSERT_TRUE(o.deathUI->find("Panel/Box/NewBest")->activeInHierarchy());
  ASSERT_TRUE(o.deathUI->find("Panel/Box/ShopButton/CanBuyItem")->activeInHierarchy());
  fit.check("result screen");
}

// The first start: the instructions, the shop's two steps and the trophy screen's two, each with its
// hand's words.
TEST_P(TextsFit, OnTheFirstStartsTutorial) {
  Engine engine(EngineConfig{.seed = 1, .echoLog = false});
  game::GameSceneObjects o;
  std::string error;
  ASSERT_TRUE(game::GameScene::build(engine, &error, &o)) << error;
  engine.runFrames(3);
  o.controllers->get<game::LocalizationController>()->SetLanguage(GetParam());
  engine.runFrames(2);
  TextFit fit(engine, o, GetParam());
  ASSERT_TRUE(o.instructions->activeInHierarchy());
  fit.check("instructions");

  auto* onboarding = game::OnboardingController::instance;
  o.instructions->SetActive(false);
  engine.runFrames(2);
  ASSERT_TRUE(onboarding->ShopHand1->activeInHierarchy());
  fit.check("shop, the gun's step");
  onboarding->UpgradeOnboarded = true;
  game::ShopController::instance->LoadUI();
  engine.runFrames(2);
  ASSERT_TRUE(onboarding->ShopHand2->activeInHierarchy());
  fit.check("shop, the trophies' step");
  o.startScreen->find("TrophiesButton")->get<Button>()->click();
  engine.runFrames(2);
  ASSERT_TRUE(onboarding->TrophyHand1->activeInHierarchy());
  fit.check("trophies, the collect step");
  onboarding->TrophyAchievementUIStep2();
  engine.runFrames(2);
  fit.check("trophies, the way out");
}

INSTANTIATE_TEST_SUITE_P(Languages, TextsFit,
                         ::testing::Values("English", "German", "French", "Spanish", "Portuguese", "Italian",
                                           "Russian"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
