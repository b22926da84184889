/*
 * Runs a label's number down to TargetNumber over durationTotal. StartCounting takes the start
 * from the label's text, and onFrame then lowers the value and rewrites the label until the target
 * or the time is reached.
 */
#include "game/progress/count_down_to.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "game/progress/count_up_to.h"
#include "platform/core/scene.h"
#include "platform/ui/text.h"

namespace game {

void CountDownTo::onCreate() {
  if (!textComponent) textComponent = object().get<platform::Text>();
  durationLeft = 0;
  counting = false;
  numberToDisplay = countDownFrom;
}

void CountDownTo::StartCounting() {
  counting = true;
  durationLeft = durationTotal;
  int shown = 0;
  if (textComponent && CountUpTo::ParseInt(textComponent->text, shown)) {
    countDownFrom = shown;
    numberToDisplay = shown;
  } else {
    // An unreadable text counts from 0, but the running value stays where it was.
    countDownFrom = 0;
  }
}

void CountDownTo::StopCounting() { counting = false; }

void CountDownTo::onFrame() {
  // A durationTotal of 0 stops here, so the division below never sees it.
  if (!counting || !(durationLeft > 0)) return;
  const double dt = scene().time().frameTime;
  const double target = TargetNumber;
  // From 100 to 0 with a durationTotal of 1, a frame of 0.25 takes off 25.
  numberToDisplay -= (countDownFrom - target) / durationTotal * dt;
  if (numberToDisplay < target) {
    numberToDisplay = target;
    counting = false;
  }
  if (textComponent) {
    long long whole = 0;
    // Clamped before the cast, since converting an out-of-range double is undefined; a non-finite
    // value shows as 0.
    if (std::isfinite(numberToDisplay))
      whole = static_cast<long long>(std::clamp(numberToDisplay, double{INT_MIN}, double{INT_MAX}));
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, whole).ptr;
    textComponent->text.assign(buffer, end);
  }
  durationLeft -= dt;
}

}  // namespace game
