// One builder per subsystem, each in its own game/scene/<subsystem>_scene.cpp. GameScene calls them
// in the order below: objects are created, and so updated and hashed, in that order.
#pragma once

#include <array>
#include <string_view>

#include "platform/core/math.h"

namespace platform {
class SceneObject;
}

namespace game {

using platform::SceneObject;

struct SceneContext;

// The music by clip name: the menu's, a run's, a boss fight's. A minute of music takes about a
// tenth of a second to synthesise, so all three are made while the game loads, never as they start.
inline constexpr std::array<std::string_view, 3> kMusicTracks = {"MenuMusic", "BattleMusic", "BossBattleMusic"};

// Every controller, on one object; localization first so every text finds its table filled.
void buildControllers(SceneContext& ctx);
// The camera, its shake and script, and the rinks it frames.
void buildCamera(SceneContext& ctx);
// The scroller and the pools of road pieces, decorations, shadows and the river.
void buildRoad(SceneContext& ctx);
// The river crossing's pooled piece.
void buildRiver(SceneContext& ctx);
// The holes and road rockets, their places and the rockets' warning signs.
void buildHazards(SceneContext& ctx);
// The object pooler itself.
void buildPools(SceneContext& ctx);
// The player's bullets and rockets, pooled.
void buildWeapons(SceneContext& ctx);
// The guns of player car `carIndex` (0..4) on its picture `body`: main-gun muzzles and barrels for
// every gun level, the side guns, and the car's CarStats.
void buildCarGuns(SceneContext& ctx, platform::SceneObject& car, platform::SceneObject& body, int carIndex);
// The traffic spawner and its lanes, the pooled vehicles, their debris and the police bullets.
void buildTraffic(SceneContext& ctx);
// The bosses: the roster of twenty and the onboarding boss, their bullets and mines, wired to the
// spawner.
void buildBosses(SceneContext& ctx);
// The five player cars, their places and the road's kerbs.
void buildPlayer(SceneContext& ctx);
// The canvas: start screen, run HUD, level banners.
void buildScreens(SceneContext& ctx);
// The health read-out, the damage and heal effects, the revive offer and the result screen.
void buildHealth(SceneContext& ctx);
// The result screen (part of buildHealth).
void buildResultScreen(SceneContext& ctx);
// The shop around the start screen: the stage, the car arrows, the upgrade screens of the five cars,
// the power-up screen and its tabs, and the play, locked-play and buy-car buttons.
void buildShop(SceneContext& ctx);
// The power-up screen (ShopController::powerUpShopUI) on the start screen `front`.
void buildPowerUpScreen(SceneContext& ctx, SceneObject& front);
// The tabs between the car's upgrades and the power-ups.
void buildShopTabs(SceneContext& ctx, SceneObject& front, SceneObject& upgrades, SceneObject& powerUps);
// The quest panels of the locked cars, their quest sets and lock overlays (after buildShop).
void buildQuests(SceneContext& ctx);
// The trophy screen and the button that opens it.
void buildTrophies(SceneContext& ctx);
// The bounty board and the button that opens it.
void buildBounties(SceneContext& ctx);
// The pause and settings panels on the canvas.
void buildPanels(SceneContext& ctx);
// The controls panel (bound keys, the pad's rumble), over the settings panel.
void buildControlsPanel(SceneContext& ctx);
// The comfort panel over the settings (game/scene/comfort_scene.cpp): volumes, shake, flashes,
// the pause on focus loss.
void buildComfortPanel(SceneContext& ctx);
// A modal panel on `canvas`: a dimmer and a box of `boxSize` that pop in on the animator bool
// `flag`, on real time. With `shownEvent`, the show clip raises it for the panel's
// ScriptForBackController.
platform::SceneObject& buildModalPanel(SceneContext& ctx, platform::SceneObject& canvas, const char* name,
                                       const char* flag, platform::Vec2 boxSize, const char* shownEvent = nullptr);
// The help panels (from the menu and during a run), their buttons, and the back key's buttons.
void buildMenus(SceneContext& ctx);
// The first start's instructions screen, and the blockers and hands of the shop's and the trophy
// screen's steps (after buildMenus: the shop's steps go over every button of the start screen).
void buildOnboarding(SceneContext& ctx);
// The music and effect sources and their clips, the mute controller and the settings switches.
void buildAudio(SceneContext& ctx);
// The power-up tables, the laser's hum, the HUD's countdowns, rockets and revive heart, and the
// pools of coins, power-up items and floating coin texts.
void buildPowerUps(SceneContext& ctx);
// The nitro flame, the laser glow and the laser beam of one player car.
void buildCarPowerUpLooks(SceneContext& ctx, platform::SceneObject& car);
// The advert layer: its settings, the offline advert's card, Ads and AdsInitializer.
void buildAds(SceneContext& ctx);

}  // namespace game
