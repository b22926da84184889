// The keys of the string table that the menus and screens name through code. Other texts are
// looked up by the keys in text_keys.h; docs/localization.md says where each one is shown.
// Keys are case-sensitive: LOCKED ("Locked") and "locked" are two different texts.
#pragma once

#include <string_view>

namespace game {

struct LString {
  static constexpr std::string_view LANG_ID = "lang_id";
  static constexpr std::string_view UPG_NAME_1 = "upg_name_1";
  static constexpr std::string_view UPG_DESC_1 = "upg_desc_1";
  static constexpr std::string_view UPG_NAME_2 = "upg_name_2";
  static constexpr std::string_view UPG_DESC_2 = "upg_desc_2";
  static constexpr std::string_view UPG_NAME_3 = "upg_name_3";
  static constexpr std::string_view UPG_DESC_3 = "upg_desc_3";
  static constexpr std::string_view UPG_NAME_4 = "upg_name_4";
  static constexpr std::string_view UPG_DESC_4 = "upg_desc_4";
  static constexpr std::string_view UPG_NAME_5 = "upg_name_5";
  static constexpr std::string_view UPG_DESC_5 = "upg_desc_5";
  static constexpr std::string_view UPG_NAME_6 = "upg_name_6";
  static constexpr std::string_view UPG_DESC_6 = "upg_desc_6";
  static constexpr std::string_view HOW_TO_PLAY = "How_to_play";
  static constexpr std::string_view INSTRUCTIONS = "Instructions";
  static constexpr std::string_view LEVEL_X = "Level_x";
  static constexpr std::string_view RESULT_0 = "Result_0";
  static constexpr std::string_view RESULT_1 = "Result_1";
  static constexpr std::string_view RESULT_2 = "Result_2";
  static constexpr std::string_view RESULT_3 = "Result_3";
  static constexpr std::string_view RESULT_4 = "Result_4";
  static constexpr std::string_view RESULT_5 = "Result_5";
  static constexpr std::string_view CAR_2_QUEST_1 = "Car_2_quest_1";
  static constexpr std::string_view CAR_2_QUEST_2 = "Car_2_quest_2";
  static constexpr std::string_view CAR_2_QUEST_3 = "Car_2_quest_3";
  static constexpr std::string_view CAR_3_QUEST_1 = "Car_3_quest_1";
  static constexpr std::string_view CAR_3_QUEST_2 = "Car_3_quest_2";
  static constexpr std::string_view CAR_3_QUEST_3 = "Car_3_quest_3";
  static constexpr std::string_view SETTINGS = "Settings";
  static constexpr std::string_view SOUNDS = "Sounds";
  static constexpr std::string_view MUSIC = "Music";
  static constexpr std::string_view PAUSE = "Pause";
  static constexpr std::string_view LOCKED = "Locked";
};

}  // namespace game
