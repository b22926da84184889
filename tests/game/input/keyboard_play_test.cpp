// The game played with the keyboard and a pad alone: steering against the finger's row and top
// speed, pausing, bindings kept across a start, and every screen's buttons reached by the focus.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "platform/app/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

using namespace platform;

namespace {

// Climbs from the object to the scene's root, putting each parent's name in front. A button found
// as Panel/Box/CloseButton is printed with its panel before that, which tells apart the many
// buttons that share a name in walk's failure messages.
std::string pathOf(const SceneObject& o) {
  std::string path = o.name;
  for (const SceneObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

// A whole running game with input helpers that press as a player would. The default store is in
// memory, so nothing carries over between tests; a test about saving passes a file path instead.
// The objects in o belong to the engine's scene, so use them only while this Game lives.
struct Game {
  explicit Game(std::string save = ":memory:")
      : engine(EngineConfig{.seed = 3, .storePath = std::move(save), .echoLog = false}) {
    // The result is kept instead of asserted because gtest's ASSERT macros return from the
    // function and cannot be used in a constructor. Each test therefore checks ok before it
    // touches o.
    ok = game::GameScene::build(engine, nullptr, &o);
    if (ok) game::OnboardingController::instance->Onboarded = 1;  // past the first start's tutorial
    engine.runFrames(3);
  }
  // The press and the release each get a frame of their own, so that two calls in a row are two
  // separate presses. With holdFrames above 1 the key stays down for that many frames before it is
  // let go.
  void key(int k, int holdFrames = 1) {
    engine.input().keyDown(k);
    engine.runFrames(holdFrames);
    engine.input().keyUp(k);
    engine.runFrames(1);
  }
  void pad(PadButton b) {
    engine.input().padButtonDown(b);
    // B goes in twice, as a pad button and as the back key. Both must also be released below, or
    // the back key would stay down for the rest of the test.
    if (b == PadButton::B) engine.input().backKeyDown();  // as the host feeds it
    engine.runFrames(1);
    engine.input().padButtonUp(b);
    if (b == PadButton::B) engine.input().backKeyUp();
    engine.runFrames(1);
  }
  UiSystem& ui() { return *engine.scene().service<UiSystem>(); }
  // Tabs to the button and presses Enter, as a player without a mouse does.
  bool press(SceneObject* target, int confirm = keys::Enter) {
    // The focus is checked before each Tab, so a button that already has it is pressed at once.
    // Sixty steps bound the search: a button that Tab never reaches gives false instead of an
    // endless loop.
    for (int i = 0; i < 60; ++i) {
      if (ui().focused() == target->get<Button>()) {
        key(confirm);
        // True means only that the confirm key was sent to the focused button. Callers check for
        // themselves what the press did.
        return true;
      }
      key(keys::Tab);
    }
    return false;
  }
  Engine engine;
  game::GameSceneObjects o;
  bool ok = false;
};

// Leaves the start screen and waits until the run is under way. It has to return void for the
// ASSERT macros, and a failure here ends only this helper, not the test that called it.
void startRun(Game& g) {
  ASSERT_TRUE(g.press(g.o.playButton));
  g.engine.runSeconds(1.5);
  // End is the flag for a run that is not going on. The pause test below sees it true while paused
  // and false again after resuming.
  ASSERT_FALSE(game::StopController::instance->End) << "Play was not pressed";
}

TEST(KeyboardPlay, KeysAndPadSteerOnTheCarsRowWithinTheFingersTopSpeed) {
  // Each row uses one device and marks the other two as unused: -1 for no key, Count for no
  // button, 0 for an untouched stick. The direction is the sign expected of the movement along x,
  // -1 for left.
  struct Case {
    const char* what;
    int key;
    PadButton button;
    float stick;
    float direction;
  };
  const Case cases[] = {{"Left", keys::Left, PadButton::Count, 0, -1},
                        {"D", keys::D, PadButton::Count, 0, 1},
                        {"d-pad right", -1, PadButton::DpadRight, 0, 1},
                        {"stick half left", -1, PadButton::Count, -0.6f, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every row gets a new game, since the previous one ends with a key still held and the car at
    // the kerb.
    Game g;
    ASSERT_TRUE(g.ok);
    startRun(g);
    SceneObject* car = g.o.cars[0];
    auto* move = car->get<game::TouchMove>();
    // Taken before any input, because steering may change x only. The loop below checks after
    // every frame that y has stayed on this row.
    const float row = car->transform.position().y;
    const float startX = car->transform.position().x;
    Input& in = g.engine.input();
    if (c.key >= 0) in.keyDown(c.key);
    if (c.button != PadButton::Count) in.padButtonDown(c.button);
    if (c.stick != 0) in.padAxisMoved(PadAxis::LeftX, c.stick);
    float topSpeed = 0;
    for (int i = 0; i < 20; ++i) {
      g.engine.runFrames(1);
      // The largest speed seen in the 20 frames, without its sign, so that left and right are held
      // to the same limit.
      topSpeed = std::max(topSpeed, std::fabs(car->get<Rigidbody>()->velocity().x));
      EXPECT_NEAR(car->transform.position().y, row, 1e-4f);
    }
    const float moved = car->transform.position().x - startX;
    // Multiplying by the direction makes one check serve both sides: a move of -0.5 in a left row
    // gives 0.5 and passes, while a move of 0.5 in that row gives -0.5 and fails.
    EXPECT_GT(moved * c.direction, 0.3f) << "the car did not steer that way";
    EXPECT_LE(topSpeed, move->moveSpeedCurrent + 1e-3f);
    // Only keys and buttons must reach the full speed. The stick is pushed to -0.6, so it is just
    // held to the upper limit above.
    if (c.stick == 0) {
      EXPECT_NEAR(topSpeed, move->moveSpeedCurrent, 1e-3f) << "a key steers at full speed";
    }
    // Let go: the car stops where it is, as when a finger lifts.
    if (c.key >= 0) in.keyUp(c.key);
    if (c.button != PadButton::Count) in.padButtonUp(c.button);
    if (c.stick != 0) in.padAxisMoved(PadAxis::LeftX, 0);
    g.engine.runFrames(3);
    // Compared with exactly 0: three frames after the release the car must be standing, not still
    // slowing down.
    EXPECT_EQ(car->get<Rigidbody>()->velocity().x, 0);
    // Held long enough, the car stops at the kerb, not off the road.
    in.keyDown(c.direction < 0 ? keys::Left : keys::Right);
    g.engine.runSeconds(4);
    // Four seconds are for reaching the kerb. In one second more with the key still down, x may
    // change by no more than 0.05.
    const float atKerb = car->transform.position().x;
    g.engine.runSeconds(1);
    EXPECT_NEAR(car->transform.position().x, atKerb, 0.05f) << "the kerb did not hold the car";
  }
}

TEST(KeyboardPlay, PauseKeyAndStartPauseAndResumeARun) {
  Game g;
  ASSERT_TRUE(g.ok);
  startRun(g);
  auto* stop = game::StopController::instance;
  g.key(keys::P);
  g.engine.runFrames(20);
  EXPECT_TRUE(stop->End);
  // The time scale is 0 during a pause, yet runFrames still advances the menus. That is why the
  // waits around a pause are counted in frames.
  EXPECT_EQ(g.engine.time().timeScale, 0);
  g.pad(PadButton::Start);
  g.engine.runFrames(20);
  EXPECT_FALSE(stop->End);
  EXPECT_GT(g.engine.time().timeScale, 0);
  // The pause panel's buttons are worked from the pad too: pause, then A on Resume.
  g.pad(PadButton::Start);
  g.engine.runFrames(20);
  ASSERT_TRUE(stop->End);
  Button* resume = g.o.pausePanel->find("Panel/Box/ResumeButton")->get<Button>();
  // Moves down until Resume has the focus, ten presses at most. The loop may also end by running
  // out, so the assertion after it tells the two apart.
  for (int i = 0; i < 10 && g.ui().focused() != resume; ++i) g.pad(PadButton::DpadDown);
  ASSERT_EQ(g.ui().focused(), resume);
  g.pad(PadButton::A);
  g.engine.runFrames(20);
  EXPECT_FALSE(stop->End);
}

TEST(KeyboardPlay, ARemappedKeyIsKeptAcrossAStartAndSteers) {
  // The process id in the name keeps test processes running at the same time off each other's
  // save. A file left behind under the same name is removed before the first start.
  const std::string save =
      (std::filesystem::temp_directory_path() / ("lanefire-keys-" + std::to_string(::getpid()) + ".sqlite")).string();
  std::filesystem::remove(save);
  {
    // The block ends the first game before the second opens the same file, so what the second one
    // knows can only have come from the save.
    Game g(save);
    ASSERT_TRUE(g.ok);
    auto* keysOf = game::PlayerInput::instance;
    // Through the controls panel, with keys alone: its steer-left button, then the new key.
    ASSERT_TRUE(g.press(g.o.startScreen->find("MenuSettingsButton")));
    g.engine.runFrames(40);
    ASSERT_TRUE(g.press(g.o.settingsPanel->find("Panel/Box/ControlsButton")));
    g.engine.runFrames(2);
    SceneObject* steerLeft = g.o.controlsPanel->find("Panel/Box/SteerLeftRow/Key");
    // This press does not bind anything yet. It makes the panel wait for a key, and the hint is
    // visible for as long as it waits.
    ASSERT_TRUE(g.press(steerLeft));
    EXPECT_TRUE(g.o.controlsPanel->find("Panel/Box/Hint")->activeInHierarchy());
    g.key(keys::Tab);                                      // the menus' keys cannot be bound: still waiting
    g.key(keysOf->key(game::PlayerInput::Action::Pause));  // P: taken from pause, which gets A
    EXPECT_EQ(steerLeft->find("Label")->get<Text>()->text, "P");
    EXPECT_FALSE(g.o.controlsPanel->find("Panel/Box/Hint")->activeInHierarchy());
    EXPECT_EQ(keysOf->key(game::PlayerInput::Action::SteerLeft), keys::P);
    // The two actions swap keys, so neither is left without one: steer-left takes P, and pause
    // gets the A that steer-left had.
    EXPECT_EQ(keysOf->key(game::PlayerInput::Action::Pause), keys::A);
    EXPECT_FALSE(keysOf->bind(game::PlayerInput::Action::Pause, keys::Enter)) << "the menus need Enter";
    ASSERT_TRUE(g.press(g.o.controlsPanel->find("Panel/Box/RumbleRow/Key")));
    EXPECT_FALSE(keysOf->rumbleOn());
    g.engine.runFrames(2);
  }
  Game g(save);
  ASSERT_TRUE(g.ok);
  // Fetched again, because the pointer of the same name above belonged to the game that has ended.
  auto* keysOf = game::PlayerInput::instance;
  EXPECT_EQ(keysOf->key(game::PlayerInput::Action::SteerLeft), keys::P);
  EXPECT_EQ(keysOf->key(game::PlayerInput::Action::Pause), keys::A);
  EXPECT_FALSE(keysOf->rumbleOn());
  startRun(g);
  const float x = g.o.cars[0]->transform.position().x;
  g.engine.input().keyDown(keys::P);
  g.engine.runFrames(15);
  // One held key proves both halves of the swap: P moves the car left by more than 0.3, and the
  // run is still going afterwards.
  EXPECT_LT(g.o.cars[0]->transform.position().x, x - 0.3f);
  EXPECT_FALSE(game::StopController::instance->End) << "P no longer pauses";
  std::filesystem::remove(save);
}

// Every button a tap can reach now: active, interactable, on top at its centre; in a list, every
// row of a list a tap reaches.
std::set<Button*> tappable(Game& g) {
  std::set<Button*> out;
  UiSystem& ui = g.ui();
  // Brings the rectangles up to date first, since both passes below read positions on the screen.
  ui.layout();
  std::vector<std::pair<ScrollView*, RectLayout*>> lists;
  g.engine.scene().forEachObject([&](SceneObject& s) {
    if (auto* v = s.get<ScrollView>(); v && s.activeInHierarchy() && s.get<RectLayout>()) {
      Rect r = s.get<RectLayout>()->screenRect();
      // Finds what lies on top at the middle of the list, then climbs its parents. If the climb
      // meets the scroll view, the list can be touched; if a panel covers it, the hit belongs
      // elsewhere and the list is left out.
      SceneObject* hit = ui.raycast({r.x + r.w / 2, r.y + r.h / 2});
      for (SceneObject* p = hit; p; p = p->parent())
        if (p == &s) lists.push_back({v, s.get<RectLayout>()});
    }
  });
  g.engine.scene().forEachObject([&](SceneObject& s) {
    auto* b = s.get<Button>();
    auto* l = s.get<RectLayout>();
    if (!b || !l || !s.activeInHierarchy() || !b->isActiveAndEnabled() || !b->isInteractable()) return;
    // A row counts if the content of a reachable list is among its parents, even when it is
    // scrolled out of sight, because a finger can scroll to it. Its own position is therefore not
    // tested.
    for (auto& [v, vl] : lists)
      for (SceneObject* p = s.parent(); p; p = p->parent())
        if (p == v->content) {
          out.insert(b);
          return;
        }
    Rect r = l->screenRect();
    // Outside the lists a button must be the topmost one at its own centre. A rectangle at x 100
    // with width 40 is probed at x 120; one narrower than 1 is skipped.
    if (r.w >= 1 && ui.buttonAt({r.x + r.w / 2, r.y + r.h / 2}) == b) out.insert(b);
  });
  return out;
}

// Walks the focus with arrow keys and Tab and checks that it reaches every tappable button and
// nothing else, and that Tab comes back round to where it started.
void walk(Game& g, const char* screen) {
  SCOPED_TRACE(screen);
  // Worked out once, before the focus moves. The walk sends only moving keys and never confirms,
  // so the screen should offer the same buttons throughout.
  const std::set<Button*> expected = tappable(g);
  ASSERT_FALSE(expected.empty());
  std::set<Button*> reached;
  g.key(keys::Down);  // the first move shows the focus
  Button* first = g.ui().focused();
  ASSERT_NE(first, nullptr);
  // As many Tabs as there are buttons make one full round. With three buttons the loop notes the
  // first, second and third, and the third Tab must land on the first again.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    reached.insert(g.ui().focused());
    g.key(keys::Tab);
  }
  EXPECT_EQ(g.ui().focused(), first) << "Tab does not wrap round";
  // Each arrow is pressed once more often than there are buttons, enough to run along a whole
  // column or row and past its end. Whatever takes the focus on the way joins the same set.
  for (int k : {keys::Down, keys::Right, keys::Up, keys::Left})
    for (std::size_t i = 0; i < expected.size() + 1; ++i) {
      reached.insert(g.ui().focused());
      g.key(k);
    }
  for (Button* b : expected) EXPECT_TRUE(reached.count(b)) << pathOf(b->object()) << " is never focused";
  for (Button* b : reached)
    EXPECT_TRUE(expected.count(b)) << pathOf(b->object()) << " takes the focus but a tap cannot reach it";
}

// One game is led through its screens in the order a player meets them, so every step relies on
// the one before. A screen added here must be left again the way it was entered.
TEST(KeyboardPlay, EveryScreenIsWorkedWithKeysAlone) {
  Game g;
  ASSERT_TRUE(g.ok);
  auto* stop = game::StopController::instance;
  walk(g, "start screen");
  // The shop's faces.
  ASSERT_TRUE(g.press(g.o.startScreen->find("Tabs/PowerUpsTab"), keys::Space));
  g.engine.runFrames(10);
  walk(g, "power-ups");
  ASSERT_TRUE(g.press(g.o.startScreen->find("Tabs/UpgradesTab")));
  g.engine.runFrames(10);
  walk(g, "upgrades");
  ASSERT_TRUE(g.press(g.o.startScreen->find("MenuSettingsButton")));
  // The settings panel gets 40 frames to arrive or leave, while the panels opened from it get 2.
  // Walking too early would collect the buttons of a screen still in motion.
  g.engine.runFrames(40);
  walk(g, "settings over the start screen");
  ASSERT_TRUE(g.press(g.o.settingsPanel->find("Panel/Box/ControlsButton")));
  g.engine.runFrames(2);
  walk(g, "controls");
  ASSERT_TRUE(g.press(g.o.controlsPanel->find("Panel/Box/CloseButton")));
  g.engine.runFrames(2);
  ASSERT_TRUE(g.press(g.o.settingsPanel->find("Panel/Box/ComfortButton")));
  g.engine.runFrames(2);
  walk(g, "comfort");
  // The volume sliders with keys alone: focused, Left turns the music down a step.
  {
    SceneObject* music = g.o.comfortPanel->find("Panel/Box/MusicVolumeRow/Slider");
    // The slider takes the focus through a Button of its own, so Tab can find it like any other.
    // It is not confirmed with Enter, as the arrows work it directly.
    for (int i = 0; i < 20 && g.ui().focused() != music->get<Button>(); ++i) g.key(keys::Tab);
    ASSERT_EQ(g.ui().focused(), music->get<Button>());
    const float before = game::ComfortSettings::instance->musicVolume();
    g.key(keys::Left);
    EXPECT_NEAR(game::ComfortSettings::instance->musicVolume(), before - 0.1f, 1e-4f);
  }
  ASSERT_TRUE(g.press(g.o.comfortPanel->find("Panel/Box/CloseButton")));
  g.engine.runFrames(2);
  // Escape over the controls or the comfort panel: the settings close, and that panel with them.
  for (auto [button, over] : {std::pair{"Panel/Box/ControlsButton", g.o.controlsPanel},
                              std::pair{"Panel/Box/ComfortButton", g.o.comfortPanel}}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(g.press(g.o.settingsPanel->find(button)));
    g.engine.runFrames(2);
    // Shows that the panel really was open. Without this, the checks after the back key would also
    // pass for a panel that never appeared.
    ASSERT_TRUE(over->find("Panel")->activeInHierarchy());
    g.engine.input().backKeyDown();
    g.engine.runFrames(1);
    g.engine.input().backKeyUp();
    g.engine.runFrames(40);
    EXPECT_FALSE(over->find("Panel")->activeInHierarchy());
    EXPECT_FALSE(g.o.settingsPanel->find("Panel")->activeInHierarchy());
    // Opens the settings again for the next round. After the last round they must be open as well,
    // because the next step presses their close button.
    ASSERT_TRUE(g.press(g.o.startScreen->find("MenuSettingsButton")));
    g.engine.runFrames(40);
  }
  ASSERT_TRUE(g.press(g.o.settingsPanel->find("Panel/Box/CloseButton")));
  g.engine.runFrames(40);
  startRun(g);
  walk(g, "run");
  g.key(keys::P);
  g.engine.runFrames(40);
  walk(g, "pause");
  ASSERT_TRUE(g.press(g.o.pausePanel->find("Panel/Box/SettingsButton")));
  g.engine.runFrames(40);
  walk(g, "settings over the pause panel");
  ASSERT_TRUE(g.press(g.o.settingsPanel->find("Panel/Box/CloseButton")));
  g.engine.runFrames(40);
  ASSERT_TRUE(g.press(g.o.pausePanel->find("Panel/Box/ResumeButton")));
  g.engine.runFrames(40);
  ASSERT_FALSE(stop->End);
  // Sets the revive offer up directly instead of playing towards it: one revive in hand, then a
  // loss of 5000 health.
  game::PowerUpController::instance->revives = 1;
  game::HealthController::instance->substractHealth(5000, false);
  g.engine.runSeconds(1.5);
  walk(g, "revive offer");
  ASSERT_TRUE(g.press(g.o.reviveUI->find("Panel/Box/DeclineButton")));
  // Declining plays an advert first; the result screen follows it.
  g.engine.runSeconds(game::OfflineInterstitial::kCountdownSeconds + 4);
  walk(g, "result screen");
  ASSERT_TRUE(g.press(g.o.restartButton));
  g.engine.runSeconds(1.5);
  EXPECT_FALSE(stop->End) << "the result screen's try-again was not pressed";
}

}  // namespace
