// Sits on a static text widget of the menus and screens: on its first frame it writes the text of
// its key, with "\n" escapes turned into line breaks and cased as the widget asks. When the player
// picks another language, a widget that has already shown its text redraws it in the new language
// on its next frame (a widget that is inactive then does it when it next runs).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace game {

// How a widget cases its text. There is no member 0.
enum class CASE_TYPE : int {
  UPPER_FIRST = 1,  // lower case, then each word's first letter in capitals
  LOWER = 2,
  UPPER = 3,
  UNFORMATTED = 4,  // as stored
  DVOJBODKA = 5,    // as UPPER_FIRST, then a colon (a label before a value)
};

class SetLocalizedText : public platform::Component {
 public:
  std::string StringID;
  CASE_TYPE caseType = CASE_TYPE::UPPER_FIRST;

  SetLocalizedText();

  // Writes the text of StringID into the object's platform::Text. A key that the table holds
  // without a text in the current language leaves the widget as it is.
  void LocalizeText();

  // A stored text as a widget shows it: "\n" escapes become line breaks, then the case style.
  // Casing follows the rules of the language shown, so an English text on a Turkish phone still
  // upper-cases "i" to "I". Shop labels and trophy rows use it too.
  static std::string Format(std::string_view stored, CASE_TYPE caseType);
  // Only the "\n" escapes turned into line breaks.
  static std::string ExpandLineBreaks(std::string_view stored);

  void onFirstFrame() override;
  void onFrame() override;

 private:
  std::uint64_t shownGeneration_ = 0;
  bool shown_ = false;
  // What the last localizing wrote, so that a first frame after the loading screen has already
  // written the text costs nothing (formatting a long text makes strings on the heap).
  std::string writtenId_;
  CASE_TYPE writtenCase_ = CASE_TYPE::UNFORMATTED;
  std::string written_;
};

}  // namespace game
