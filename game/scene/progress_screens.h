// The pieces the trophy screen and the bounty board share (their builders are trophies_scene.cpp
// and bounties_scene.cpp).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/scene/scene_kit.h"
#include "platform/animation/animator_controller.h"
#include "platform/ui/scroll_view.h"

namespace game::progress {

// A row's collection: "Collect" shrinks its CollectButton away and raises StartCountingMoney;
// "Counting" pulses its MoneyIcon1 while the reward counts down.
std::shared_ptr<platform::AnimatorController> rowController();
// A full-screen page over the start screen with a title and a close button; hidden.
platform::SceneObject& screen(SceneContext& ctx, const char* name, std::string_view titleKey,
                              std::function<void()> close);
// The page's scroll view below the title; `content` is the list, `contentHeight` tall, pinned to the top.
platform::ScrollView* list(SceneContext& ctx, platform::SceneObject& root, float contentHeight,
                           platform::SceneObject*& content);
// The "a reward is waiting" badge on the corner of the button that opens a page; hidden.
platform::SceneObject& badge(SceneContext& ctx, platform::SceneObject& button);
platform::Image* coin(SceneContext& ctx, platform::SceneObject& parent, const char* name, platform::Vec2 anchor,
                      platform::Vec2 pos, float size);
// A trophy row (an AchievementUIController with its icons, name, reward and collect button) placed
// at `anchor` of `parent`, `pos` from there.
platform::SceneObject& trophyRow(SceneContext& ctx, platform::SceneObject& parent, std::string name,
                                 platform::Vec2 anchor, platform::Vec2 pos);
// A star that sparkles by a reward, placed from the left middle of `parent`.
platform::SceneObject& shine(SceneContext& ctx, platform::SceneObject& parent, const char* name, platform::Vec2 pos,
                             float size);

}  // namespace game::progress
