// The languages the string table carries, as the language buttons name them
// (LocalizationController::language, SetLang()).
#pragma once

namespace game {

enum class LangType : int {
  English = 0,
  German = 1,
  French = 2,
  Spanish = 3,
  Portuguese = 4,
  Italian = 5,
  Russian = 6,
};

}  // namespace game
