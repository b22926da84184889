// Every key of the string table, for code and scene data that look texts up directly (the level
// banner, the shop's labels, trophy names, the labels of static widgets). docs/localization.md
// gives the meaning and the screen of each. kAllTextKeys is the whole table: the asset test holds
// assets/localized_texts/LStrings.xml to exactly this list, so a key added here without texts, or
// a text without a key, fails the build's tests.
#pragma once

#include <array>
#include <string_view>

#include "game/localization/lstring.h"

namespace game::TextKeys {

// Looked up by code of other subsystems.
inline constexpr std::string_view level = "level";          // level banner: "<level> 3"
inline constexpr std::string_view max = "max";              // shop: part or power-up at level 10
inline constexpr std::string_view locked = "locked";        // shop: power-up not unlocked yet
inline constexpr std::string_view unlock = "unlock";        // shop: buy button of such a power-up
inline constexpr std::string_view upgrade = "upgrade";      // shop: buy button of the next level
inline constexpr std::string_view collected = "collected";  // trophy row whose reward is taken

// Trophy names: the achievement at index i uses "ach_" + (i + 1).
inline constexpr std::array<std::string_view, 22> achievements = {
    "ach_1",  "ach_2",  "ach_3",  "ach_4",  "ach_5",  "ach_6",  "ach_7",  "ach_8",  "ach_9",  "ach_10", "ach_11",
    "ach_12", "ach_13", "ach_14", "ach_15", "ach_16", "ach_17", "ach_18", "ach_19", "ach_20", "ach_21", "ach_22",
};

// Quest descriptions of cars 4 and 5 (cars 2 and 3 have theirs in LString).
inline constexpr std::string_view Car_4_quest_1 = "Car_4_quest_1";
inline constexpr std::string_view Car_4_quest_2 = "Car_4_quest_2";
inline constexpr std::string_view Car_4_quest_3 = "Car_4_quest_3";
inline constexpr std::string_view Car_5_quest_1 = "Car_5_quest_1";
inline constexpr std::string_view Car_5_quest_2 = "Car_5_quest_2";
inline constexpr std::string_view Car_5_quest_3 = "Car_5_quest_3";

// Labels of static widgets, set through SetLocalizedText by the scene.
inline constexpr std::string_view play = "play";
inline constexpr std::string_view resume = "resume";
inline constexpr std::string_view restart = "restart";
inline constexpr std::string_view shop = "shop";
inline constexpr std::string_view back = "back";
inline constexpr std::string_view language = "language";
inline constexpr std::string_view controls = "controls";              // settings: the controls panel
inline constexpr std::string_view steer_left = "steer_left";          // controls: the key that steers left
inline constexpr std::string_view steer_right = "steer_right";        // controls: the key that steers right
inline constexpr std::string_view rumble = "rumble";                  // controls: the pad shakes on a hit
inline constexpr std::string_view press_a_key = "press_a_key";        // controls: a binding waits for its key
inline constexpr std::string_view comfort = "comfort";                // settings: the comfort panel; that panel's title
inline constexpr std::string_view music_volume = "music_volume";      // comfort: the music's slider
inline constexpr std::string_view sound_volume = "sound_volume";      // comfort: the sound effects' slider
inline constexpr std::string_view screen_shake = "screen_shake";      // comfort: the picture shakes on hits (On/Off)
inline constexpr std::string_view flashes = "flashes";                // comfort: the damage and heal flashes
inline constexpr std::string_view flashes_normal = "flashes_normal";  // comfort: flashes at full strength
inline constexpr std::string_view flashes_soft = "flashes_soft";      // comfort: flashes softened
inline constexpr std::string_view pause_on_focus_loss =
    "pause_on_focus_loss";  // comfort: a run pauses when the window loses focus (On/Off)
inline constexpr std::string_view on = "on";
inline constexpr std::string_view off = "off";
inline constexpr std::string_view loading = "loading";
inline constexpr std::string_view buy = "buy";
inline constexpr std::string_view collect = "collect";
inline constexpr std::string_view trophies = "trophies";
inline constexpr std::string_view bounties = "bounties";
inline constexpr std::string_view wanted = "wanted";
inline constexpr std::string_view defeated = "defeated";
inline constexpr std::string_view reward = "reward";
inline constexpr std::string_view power_ups = "power_ups";
inline constexpr std::string_view upgrades = "upgrades";
inline constexpr std::string_view shield = "shield";
inline constexpr std::string_view main_gun = "main_gun";
inline constexpr std::string_view side_guns = "side_guns";
inline constexpr std::string_view quests = "quests";
inline constexpr std::string_view unlock_car_hint = "unlock_car_hint";
inline constexpr std::string_view revive_offer = "revive_offer";
inline constexpr std::string_view revive = "revive";
inline constexpr std::string_view no_thanks = "no_thanks";
inline constexpr std::string_view boss_warning = "boss_warning";
inline constexpr std::string_view got_it = "got_it";
inline constexpr std::string_view howto_steer = "howto_steer";  // instructions screen: one card each
inline constexpr std::string_view howto_guns = "howto_guns";
inline constexpr std::string_view howto_pickups = "howto_pickups";
inline constexpr std::string_view howto_bosses = "howto_bosses";
inline constexpr std::string_view onboarding_upgrade = "onboarding_upgrade";
inline constexpr std::string_view onboarding_trophies = "onboarding_trophies";
inline constexpr std::string_view onboarding_collect = "onboarding_collect";
inline constexpr std::string_view onboarding_done = "onboarding_done";
inline constexpr std::string_view advert = "advert";  // the offline advert card's title
inline constexpr std::string_view advert_pitch = "advert_pitch";
inline constexpr std::string_view skip = "skip";

inline constexpr std::array kAllTextKeys = {
    // LString, in its own order
    LString::LANG_ID,
    LString::UPG_NAME_1,
    LString::UPG_DESC_1,
    LString::UPG_NAME_2,
    LString::UPG_DESC_2,
    LString::UPG_NAME_3,
    LString::UPG_DESC_3,
    LString::UPG_NAME_4,
    LString::UPG_DESC_4,
    LString::UPG_NAME_5,
    LString::UPG_DESC_5,
    LString::UPG_NAME_6,
    LString::UPG_DESC_6,
    LString::HOW_TO_PLAY,
    LString::INSTRUCTIONS,
    LString::LEVEL_X,
    LString::RESULT_0,
    LString::RESULT_1,
    LString::RESULT_2,
    LString::RESULT_3,
    LString::RESULT_4,
    LString::RESULT_5,
    LString::CAR_2_QUEST_1,
    LString::CAR_2_QUEST_2,
    LString::CAR_2_QUEST_3,
    LString::CAR_3_QUEST_1,
    LString::CAR_3_QUEST_2,
    LString::CAR_3_QUEST_3,
    LString::SETTINGS,
    LString::SOUNDS,
    LString::MUSIC,
    LString::PAUSE,
    LString::LOCKED,
    // looked up by code
    level,
    max,
    locked,
    unlock,
    upgrade,
    collected,
    achievements[0],
    achievements[1],
    achievements[2],
    achievements[3],
    achievements[4],
    achievements[5],
    achievements[6],
    achievements[7],
    achievements[8],
    achievements[9],
    achievements[10],
    achievements[11],
    achievements[12],
    achievements[13],
    achievements[14],
    achievements[15],
    achievements[16],
    achievements[17],
    achievements[18],
    achievements[19],
    achievements[20],
    achievements[21],
    Car_4_quest_1,
    Car_4_quest_2,
    Car_4_quest_3,
    Car_5_quest_1,
    Car_5_quest_2,
    Car_5_quest_3,
    // static labels
    play,
    resume,
    restart,
    shop,
    back,
    language,
    controls,
    steer_left,
    steer_right,
    rumble,
    press_a_key,
    comfort,
    music_volume,
    sound_volume,
    screen_shake,
    flashes,
    flashes_normal,
    flashes_soft,
    pause_on_focus_loss,
    on,
    off,
    loading,
    buy,
    collect,
    trophies,
    bounties,
    wanted,
    defeated,
    reward,
    power_ups,
    upgrades,
    shield,
    main_gun,
    side_guns,
    quests,
    unlock_car_hint,
    revive_offer,
    revive,
    no_thanks,
    boss_warning,
    got_it,
    howto_steer,
    howto_guns,
    howto_pickups,
    howto_bosses,
    onboarding_upgrade,
    onboarding_trophies,
    onboarding_collect,
    onboarding_done,
    advert,
    advert_pitch,
    skip,
};

}  // namespace game::TextKeys
