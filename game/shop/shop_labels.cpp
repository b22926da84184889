/*
 * Builds the shop's strings: labels are looked up, formatted and upper-cased into a new string,
 * while numbers are written into a stack buffer and assigned to the text component.
 */
#include "game/shop/shop_labels.h"

#include <charconv>

#include "game/localization/localization_manager.h"
#include "game/localization/set_localized_text.h"
#include "game/shop/shop_controller.h"
#include "platform/ui/text.h"

namespace game::shop_labels {

std::string Label(std::string_view key) {
  return SetLocalizedText::Format(LocalizationManager::i().GetText(key), CASE_TYPE::UPPER);
}

void WriteLevel(platform::Text& text, int level) {
  char buffer[32];
  // An int takes at most 11 characters, so level, separator and maximum need at most 25 of the 32.
  auto result = std::to_chars(buffer, buffer + 12, level);
  for (char c : std::string_view(" / ")) *result.ptr++ = c;
  result = std::to_chars(result.ptr, buffer + sizeof buffer, ShopController::kMaxLevel);
  text.text.assign(buffer, result.ptr);
}

void WriteNumber(platform::Text& text, int value) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.text.assign(buffer, result.ptr);
}

}  // namespace game::shop_labels
