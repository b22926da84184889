// Every operation a component answers to by name, declared once: the events the game's animation
// clips raise, and the operations buttons, messages and commands call by name. A clip names its event
// with the constant (`.event(0.4f, op::EndHitAnimation)`) and the receiver registers with the same one
// (`handle(op::EndHitAnimation, ...)`), so a misspelt name does not compile. The scene test walks the
// whole built scene and checks that every event a clip raises has a receiver on the clip's object,
// that every name a component handles is declared here, and that every operation declared as raised
// by a clip is raised by one.
//
// A new operation: add a row to the table below with who calls it. When the clip of a "to come" event
// arrives in the scene, its row becomes a Clip row (the scene test says so).
#pragma once

#include <cstdint>
#include <string_view>

namespace game::op {

enum class Caller : std::uint8_t {
  Clip,        // raised by an animation clip of the built scene
  ClipToCome,  // raised by the clip of a system whose scene is still to come
  Name,        // called by name: buttons, messages, delayed calls, commands
};

// clang-format off
#define LANEFIRE_OPERATIONS(X)                                                  \
  /* the player's car (TouchMove); EndHitAnimation also ends a traffic car's */ \
  X(EndHitAnimation, Clip)                                                      \
  X(EndFadeInAnim, Clip)                                                        \
  X(EndFadeAway, Clip)                                                          \
  X(EndDeathAnim, Clip)                                                         \
  X(setDeathCar, Clip)                                                          \
  X(CarJumped, Clip)                                                            \
  X(CarLanded, Clip)                                                            \
  X(CheckForDoubleGuns, Clip)                                                   \
  /* small receivers of animation events (AnimationSetBool) */                  \
  X(SetRoadBoost, Clip)                                                         \
  X(UnsetRoadBoost, Clip)                                                       \
  X(SetAnimBoolFalse, Clip)                                                     \
  X(SetAnimBoolTrue, ClipToCome)                                                \
  X(SetBossDeath, Clip)                                                         \
  X(SetBossfigtStop, Clip)                                                      \
  X(DeactivateObject, Clip)                                                     \
  /* the end of a floating coin text (TextScript) */                            \
  X(EndAnimation, Clip)                                                         \
  /* the small receivers of one-shot effects, texts and looks */                \
  X(DestroyParticle, ClipToCome)                                                    \
  X(SetBool, Name)                                                              \
  /* bosses: a mine's explosion, and the spawner's event to bind */             \
  X(Exploded, Clip)                                                             \
  X(EnemyDeath, Name)                                                           \
  /* traffic and bosses' death clips */                                         \
  X(EndDeathAnimation, Clip)                                                    \
  X(DisableCollider, Clip)                                                      \
  /* the player's rocket: its blast burnt out (CarRocket) */                   \
  X(EndBlast, Clip)                                                             \
  /* the road's river and bridge clips */                                       \
  X(HideBridges, Clip)                                                          \
  X(RemoveRiver, Clip)                                                          \
  X(RemoveHolesAndRockets, Clip)                                                \
  /* the end of a shop screen's slide (ResetShopAnim) */                      \
  X(ResetAnim, Clip)                                                            \
  /* the result screen */                                                       \
  X(ActivateRestartAndShopButtons, Clip)                                        \
  X(PlaySound, Clip)                                                            \
  X(PlayNewBestSound, Clip)                                                     \
  /* buttons and panels (StopController, StartGameController, DeathScreenScript) */ \
  X(PauseGame, Name)                                                            \
  X(UnPauseGame, Name)                                                          \
  X(SetSettings, Name)                                                          \
  X(UnsetSettings, Name)                                                        \
  X(UnsetMenuSettings, Name)                                                    \
  X(PlayGame, Name)                                                             \
  X(SetShop, Name)                                                              \
  X(CheckNewCarUnlocked, Name)                                                  \
  X(restartButton, Name)                                                        \
  X(Revive, Name)                                                               \
  X(DeactivateRestartAndShopButtons, Name)                                      \
  /* trophy and bounty rows: the collect clip counts the reward down */     \
  X(StartCountingMoney, Clip)                                                   \
  X(StopCountingAnim, Name)                                                     \
  X(TrophyAchievementUIStep2, Name)                                             \
  /* languages */                                                               \
  X(SetLang, Name)                                                              \
  X(LocalizeText, Name)                                                         \
  /* the road scroller */                                                       \
  X(SpawnPooledRoad, Name)                                                      \
  X(SetNextLevel, Name)                                                         \
  X(SpawnRiver, Name)                                                           \
  X(RiverStopSpawningSetTrue, Name)                                             \
  /* the back key's panels (BackController, ScriptForBackController) */        \
  X(SetShopFalse, Name)                                                         \
  X(SetHelpFalse, Name)                                                         \
  X(SetSettingsFalse, Name)                                                     \
  X(SetHelpTrue, Name)                                                          \
  X(SetQuitTrue, Name)                                                          \
  X(SetQuitFalse, Name)                                                         \
  X(SetShopActive, Name)                                                        \
  X(SetSettingsActive, Clip)                                                    \
  X(SetHelpActive, Clip)                                                        \
  X(SetShopNotActive, Name)                                                     \
  /* adverts (Ads): bound to the revive offer's decline and the like */        \
  X(ShowAd, Name)                                                               \
  /* developer commands */                                                      \
  X(testCarStats, Name)
// clang-format on

#define LANEFIRE_OPERATION_NAME(name, caller) inline constexpr char name[] = #name;
LANEFIRE_OPERATIONS(LANEFIRE_OPERATION_NAME)
#undef LANEFIRE_OPERATION_NAME

struct Declared {
  std::string_view name;
  Caller caller;
};

#define LANEFIRE_OPERATION_ROW(name, caller) Declared{#name, Caller::caller},
inline constexpr Declared kDeclared[] = {LANEFIRE_OPERATIONS(LANEFIRE_OPERATION_ROW)};
#undef LANEFIRE_OPERATION_ROW

// The row of `name`, or null when it is not declared.
constexpr const Declared* find(std::string_view name) {
  for (const Declared& d : kDeclared)
    if (d.name == name) return &d;
  return nullptr;
}

}  // namespace game::op
