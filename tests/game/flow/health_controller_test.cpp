/*
 * Drives a car's health through hits, healing, death, revive and the next life, and checks what
 * each does to the read-out, the screens and the balance. The fixture wires real controllers to
 * bare animators, so a test reads an effect back as an animator parameter or state. Damage goes in
 * through substractHealth; a hit that reaches zero either offers the revive or shows the result
 * screen, which pays. A test that goes on after a death calls EndDeathUI and then ResetHealth,
 * which closes the screen and starts a full life.
 */
#include "game/flow/health_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/flow/death_screen_script.h"
#include "game/flow/money_controller.h"
#include "game/flow/score_controller.h"
#include "game/flow/stop_controller.h"
#include "game/player/touch_move.h"
#include "game/powerups/power_up_controller.h"
#include "game/progress/onboarding_controller.h"
#include "game/shop/shop_controller.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/app/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace game {
namespace {

using platform::Animator;
using platform::AnimatorController;
using platform::SceneObject;

// Makes a controller with one empty state and no transitions. Nothing in it reacts to a parameter,
// so a bool keeps the value the game code last gave it and a test can read it back.
std::shared_ptr<AnimatorController> flags(std::initializer_list<const char*> bools,
                                          std::initializer_list<const char*> triggers = {}) {
  auto c = std::make_shared<AnimatorController>();
  for (const char* b : bools) c->addBool(b);
  for (const char* t : triggers) c->addTrigger(t);
  c->emptyState("Idle");
  return c;
}

// The object gets its own Animator, while the controller is shared by pointer and holds the
// parameters the game code will set.
Animator* animated(SceneObject& o, std::shared_ptr<AnimatorController> c) {
  auto* a = o.add<Animator>();
  a->controller = std::move(c);
  return a;
}

// The controllers a death reaches, a car of 600 health with a shield worth 100 more (700 in all),
// and the screens the health drives, each with the animator parameters it is driven through.
struct HealthFixture : ::testing::Test {
  // Members are initialised in the order they are declared, so the engine must stay first: the
  // scene, the objects and the components below are all made from it.
  platform::Engine engine{platform::EngineConfig{.echoLog = false}};
  platform::Scene& scene = engine.scene();
  SceneObject& controllers = scene.create("Controllers");
  StopController* stop = controllers.add<StopController>();
  ScoreController* score = controllers.add<ScoreController>();
  MoneyController* money = controllers.add<MoneyController>();
  PowerUpController* powerUps = controllers.add<PowerUpController>();
  OnboardingController* onboarding = controllers.add<OnboardingController>();
  ShopController* shop = controllers.add<ShopController>();
  HealthController* health = controllers.add<HealthController>();
  SceneObject& car = scene.create("Car");
  Animator* carAnim = animated(car, flags({"Death"}));
  TouchMove* move = car.add<TouchMove>();
  SceneObject& deathUI = scene.create("DeathUI");
  SceneObject& reviveUI = scene.create("ReviveUI");
  SceneObject& pauseButton = scene.create("PauseButton");
  SceneObject& settingsButton = scene.create("SettingsButton");
  SceneObject& canBuy = scene.create("CanBuyItem");
  SceneObject& effects = scene.create("Effects");
  Animator* damage = animated(effects, flags({"Blick", "Blicking"}));
  Animator* heal = animated(scene.create("Heal"), flags({"Blick"}));

  HealthFixture() {
    onboarding->Onboarded = 1;  // past the first start's tutorial; one test goes back to it
    move->health = 600;
    // Shield level 2 picks the third entry of the table, 100, which gives 600 + 100 = 700.
    shop->shield = 2;
    shop->health = {0, 50, 100, 150};
    // Every price is 1000, so a balance below that affords nothing and one at or above it affords
    // an upgrade. The death tests use balances on both sides of it.
    shop->PowerupPrices.assign(11, 1000);
    shop->Car1Prices.assign(11, 1000);
    powerUps->actualPlayer = &car;
    animated(deathUI, flags({"Death"}, {"NewBest"}));
    auto* screen = deathUI.add<DeathScreenScript>();
    screen->RestartButton = scene.create("Restart").add<platform::Button>();
    screen->ShopButton = scene.create("Shop").add<platform::Button>();
    score->DeathUI = &deathUI;
    score->totalText = scene.create("Total").add<platform::Text>();
    money->moneyTextUI = scene.create("Money").add<platform::Text>();
    // Unlike the flags, the revive offer is driven by triggers, which are used up once a
    // transition takes them. It therefore needs two real states, and the tests read the state.
    auto revive = std::make_shared<AnimatorController>();
    revive->addTrigger("ShowRevive").addTrigger("HideRevive").emptyState("Hidden").emptyState("Shown");
    revive->transition("Hidden", "Shown", {.when = {platform::Condition::If("ShowRevive")}});
    revive->transition("Shown", "Hidden", {.when = {platform::Condition::If("HideRevive")}});
    animated(reviveUI, revive);
    health->deathUI = &deathUI;
    health->reviveUI = &reviveUI;
    health->pauseButton = &pauseButton;
    health->canBuyItem = &canBuy;
    health->DamageGradient = damage;
    health->HealGradient = heal;
    health->HealthText = scene.create("HealthText").add<platform::Text>();
    stop->settingsButton = &settingsButton;
    // The first frame comes after all references are set, so the components start with them in
    // place. The stop flags are cleared after it and the life is reset last, from the finished
    // set-up.
    engine.runFrames(1);
    stop->Stop = stop->End = false;  // a run under way
    health->ResetHealth();
  }
  const std::string& shown() const { return health->HealthText->text; }
  bool deathScreenUp() const { return deathUI.get<Animator>()->GetBool("Death"); }
  // Runs a frame before it reads, because a trigger only moves the animator to its next state when
  // the animator updates.
  std::string_view reviveState() {
    engine.runFrames(1);
    return reviveUI.get<Animator>()->currentState();
  }
};

struct Shown {
  int health, full;
  const char* text;
  bool pulse;
};

// 699 of 700 is 99.86 and reads 99, cut and not rounded. 1 of 700 is 0.14 and would read 0, but a
// living car shows at least 1. The pulse starts strictly below a fifth: 140 of 700 is exactly 20
// percent and stays still, 139 pulses.
TEST_F(HealthFixture, TheReadOutIsATruncatedPercentThatShowsOneWhileAliveAndPulsesBelowAFifth) {
  const Shown cases[] = {
      {700, 700, "100", false}, {525, 700, "75", false}, {699, 700, "99", false}, {140, 700, "20", false},
      {139, 700, "19", true},   {1, 700, "1", true},     {0, 700, "0", true},     {-4300, 700, "0", true},
      {5, 0, "1", false},  // a full health of 0 never divides by zero
  };
  for (const Shown& c : cases) {
    // Both values are written directly, so states such as -4300 can be shown without going through
    // a hit and its death.
    health->health = c.health;
    health->startHealt = c.full;
    health->UpdateHealthUI();
    EXPECT_EQ(shown(), c.text) << c.health << " of " << c.full;
    EXPECT_EQ(damage->GetBool("Blicking"), c.pulse) << c.health << " of " << c.full;
  }
}

// The amount passed to AddHealth is ignored. A full health of 700 heals by 700 / 7 = 100, so 525
// becomes 625 even for an item of 1, and the next heal would reach 725 but stops at 700.
TEST_F(HealthFixture, ALifeStartsAtTheCarsHealthPlusItsShieldAndHealsASeventhOfItWhateverTheItemSays) {
  EXPECT_EQ(health->health, 700);
  EXPECT_EQ(health->GetStartHealth(), 700);
  EXPECT_EQ(shown(), "100");

  health->substractHealth(175, false);
  EXPECT_EQ(health->health, 525);
  EXPECT_EQ(shown(), "75");
  EXPECT_TRUE(damage->GetBool("Blick"));

  health->AddHealth(1);
  EXPECT_EQ(health->health, 625);
  EXPECT_TRUE(heal->GetBool("Blick"));
  health->AddHealth(100000);
  EXPECT_EQ(health->health, 700);  // never beyond full
  EXPECT_EQ(shown(), "100");

  // A shield level beyond the table (a bad save) adds nothing rather than reading past its end.
  shop->shield = 40;
  health->ResetHealth();
  EXPECT_EQ(health->health, 600);
}

// Every source of damage, under nitro and under god mode: nitro shields from all but the roadblock
// at a river, god mode from everything.
TEST_F(HealthFixture, NitroShieldsFromEverySourceButTheRoadblockAndGodModeFromAll) {
  struct Source {
    const char* name;
    int amount;
    bool overrideNitro;
  } sources[] = {{"hole", 5000, false},     {"road rocket", 5000, false}, {"roadblock", 5000, true},
                 {"traffic car", 5, false}, {"police bullet", 12, false}, {"boss collision", 300, false},
                 {"mine", 175, false}};
  for (const Source& s : sources) {
    for (bool god : {false, true}) {
      // Each half starts from a full life of 700 and with the flash flag lowered, so neither
      // damage nor a flash can carry over from the source before.
      health->ResetHealth();
      damage->SetBool("Blick", false);
      health->godMode = god;
      powerUps->nitro = true;
      health->substractHealth(s.amount, s.overrideNitro);
      // Under nitro only the roadblock gets through, and only without god mode. Its 5000 is far
      // more than 700, so the result is death at exactly 0.
      const bool hurt = !god && s.overrideNitro;
      EXPECT_EQ(health->health, hurt ? 0 : 700) << s.name << (god ? " in god mode" : " under nitro");
      // False even for the roadblock, since a hit that kills does not flash.
      EXPECT_EQ(damage->GetBool("Blick"), false) << s.name;
      EXPECT_EQ(deathScreenUp(), hurt) << s.name;
      // Without nitro every source hurts, except in god mode.
      health->EndDeathUI();
      health->ResetHealth();
      powerUps->nitro = false;
      health->substractHealth(s.amount, s.overrideNitro);
      // The mine leaves 700 - 175 = 525, while a hole's 5000 ends at 0 and not below.
      EXPECT_EQ(health->health, god ? 700 : std::max(0, 700 - s.amount)) << s.name;
      health->EndDeathUI();
    }
  }
}

// The payout is one coin for each killed car here: 40 + 9 = 49. The first hit leaves 50 of 700,
// about 7 percent, so the pulse is already on when the second one kills.
TEST_F(HealthFixture, DeathWithoutARevivePaysTheResultOnceAndLaterHitsChangeNothing) {
  money->money = 40;
  score->KilledCars = 9;
  powerUps->rockets = 3;
  powerUps->magnetTime = 4;
  health->substractHealth(650, false);
  ASSERT_TRUE(damage->GetBool("Blicking"));
  health->substractHealth(5000, false);

  EXPECT_EQ(health->health, 0);
  EXPECT_EQ(shown(), "0");
  EXPECT_TRUE(carAnim->GetBool("Death"));
  EXPECT_TRUE(deathScreenUp());
  EXPECT_TRUE(stop->End);
  EXPECT_FALSE(pauseButton.activeSelf());
  EXPECT_FALSE(settingsButton.activeSelf());
  EXPECT_EQ(money->money, 49);
  EXPECT_EQ(powerUps->rockets, 0);
  EXPECT_EQ(powerUps->magnetTime, 0);
  // The hit that killed does not flash over the death, and the pulse ends with the life.
  EXPECT_FALSE(damage->GetBool("Blick"));
  EXPECT_FALSE(damage->GetBool("Blicking"));
  EXPECT_FALSE(canBuy.activeSelf());  // 49 coins buy nothing here

  // Traffic and items still arriving at the wreck: no healing, no second death, no second payout.
  health->AddHealth(100);
  EXPECT_EQ(health->health, 0);
  health->substractHealth(5, false);
  health->substractHealth(5000, true);
  // A second of play gives a late payout or a second death time to show before the checks.
  engine.runSeconds(1);
  EXPECT_EQ(health->health, 0);
  EXPECT_EQ(money->money, 49);

  // The next life dies again and pays again; now the balance affords an upgrade.
  health->EndDeathUI();
  EXPECT_TRUE(pauseButton.activeSelf());
  EXPECT_TRUE(settingsButton.activeSelf());
  EXPECT_FALSE(deathScreenUp());
  health->ResetHealth();
  EXPECT_EQ(shown(), "100");
  // KilledCars is still 9, so the balance goes to 995 + 9 = 1004, past the price of 1000. The hit
  // of exactly 700 also shows that reaching zero is enough to die.
  money->money = 995;
  health->substractHealth(700, false);
  EXPECT_EQ(money->money, 1004);
  EXPECT_TRUE(canBuy.activeSelf());
}

// While the offer stands the run has ended, but nothing is paid and the revive is still held. Both
// are settled by StartDeathUI, which brings the balance from 40 to 49.
TEST_F(HealthFixture, DeathWithAReviveHeldOffersItAndOnlyTheResultScreenDropsIt) {
  powerUps->revives = 1;
  money->money = 40;
  score->KilledCars = 9;
  health->substractHealth(5000, false);
  EXPECT_EQ(reviveState(), "Shown");
  EXPECT_TRUE(stop->End);
  EXPECT_EQ(powerUps->revives, 1);
  EXPECT_FALSE(deathScreenUp());
  EXPECT_EQ(money->money, 40);

  // Declined: the offer goes and the result screen pays and drops the revive.
  health->HideReviveUI();
  health->StartDeathUI();
  EXPECT_EQ(reviveState(), "Hidden");
  EXPECT_TRUE(deathScreenUp());
  EXPECT_EQ(powerUps->revives, 0);
  EXPECT_EQ(money->money, 49);
}

// Death switches both buttons off, and they stay off until ActivateRestartAndShopButtons. The
// second round checks this again after the first left the shop button on, so each death must
// switch them off anew. Pause and settings stay hidden after the first run's result and return
// only once Onboarded is 1.
TEST_F(HealthFixture, DuringTheFirstRunOnlyTheShopComesBackAfterTheResult) {
  for (int onboarded : {0, 1}) {
    onboarding->Onboarded = onboarded;
    health->ResetHealth();
    health->substractHealth(5000, false);
    auto* screen = deathUI.get<DeathScreenScript>();
    EXPECT_FALSE(screen->RestartButton->interactable);
    EXPECT_FALSE(screen->ShopButton->interactable);
    screen->ActivateRestartAndShopButtons();
    EXPECT_EQ(screen->RestartButton->interactable, onboarded == 1);
    EXPECT_TRUE(screen->ShopButton->interactable);
    health->EndDeathUI();
    EXPECT_EQ(pauseButton.activeSelf(), onboarded == 1);
    EXPECT_EQ(settingsButton.activeSelf(), onboarded == 1);
  }
}

}  // namespace
}  // namespace game
