// The texts the shop screens write: a looked-up label ("max", "locked", ...) as the shop shows it,
// line breaks expanded and in capitals, and the numbers of levels and prices.
#pragma once

#include <string>
#include <string_view>

namespace platform {
class Text;
}

namespace game::shop_labels {

// The text of `key` in the current language, "\n" pairs made line breaks, then upper case.
std::string Label(std::string_view key);
// "4 / 10": the level out of the highest.
void WriteLevel(platform::Text& text, int level);
// The decimal number.
void WriteNumber(platform::Text& text, int value);

}  // namespace game::shop_labels
