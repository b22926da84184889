// Marks in the settings panel what is chosen now: the current language's button is lit, and each
// of the music and sound switches is lit while it is on.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/component.h"

namespace platform {
class Image;
}

namespace game {

class SettingsMarks : public platform::Component {
 public:
  struct Language {
    std::string code;  // "de"
    platform::Image* button = nullptr;
  };
  std::array<Language, 7> languages{};
  platform::Image* music = nullptr;
  platform::Image* sounds = nullptr;

  void onFrame() override;

 private:
  // What was marked last, so a steady panel costs nothing.
  std::uint64_t generation_ = 0;
  int musicOn_ = -1;
  int soundsOn_ = -1;
};

}  // namespace game
