#include "game/progress/count_up_to.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/ui/text.h"

namespace game {

void CountUpTo::onCreate() {
  if (!scoreValueText) scoreValueText = object().get<platform::Text>();
  onCountingDone.clear();
  numberToDisplay = 0;
  durationLeft = 0;
}

bool CountUpTo::ParseInt(std::string_view text, int& out) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return false;
  }
  if (text.empty()) return false;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

void CountUpTo::TargetNumber(int value) {
  _targetNumber = value;
  int shown = 0;
  if (scoreValueText && ParseInt(scoreValueText->text, shown)) {
    countUpFrom = shown;
    numberToDisplay = shown;
  } else {
    // An unreadable text counts from 0, but the running value stays where it was.
    countUpFrom = 0;
  }
  counting = true;
  durationLeft = durationTotal;
}

void CountUpTo::onPhysicsStep() {
  if (!counting || mode != CountingMode::SPEED) return;
  const double target = _targetNumber;
  if (numberToDisplay < target) {
    const double step = countSpeed * (target - countUpFrom);
    // A count that could never arrive (no speed, or an unreadable text left the start above the
    // target) lands on the target instead of running for ever.
    numberToDisplay = step > 0 ? std::min(numberToDisplay + step, target) : target;
    Show(numberToDisplay, true);
  } else {
    Finish();
  }
}

void CountUpTo::onFrame() {
  if (!counting || mode != CountingMode::TIME) return;
  if (durationLeft <= 0) {
    Finish();
    return;
  }
  const double dt = scene().time().frameTime;
  const double target = _targetNumber;
  const double from = countUpFrom;
  if (durationTotal > 0) numberToDisplay += (target - from) / durationTotal * dt;
  if ((from < target && numberToDisplay > target) || (target < from && numberToDisplay < target))
    numberToDisplay = target;
  if (durationLeft <= dt) numberToDisplay = target;
  Show(numberToDisplay, false);
  durationLeft -= dt;
}

void CountUpTo::Finish() {
  counting = false;
  // Listeners may add listeners; walk by index so that never invalidates the walk.
  for (std::size_t i = 0; i < onCountingDone.size(); ++i)
    if (onCountingDone[i]) onCountingDone[i]();
}

void CountUpTo::Show(double value, bool withPostFix) {
  if (!scoreValueText) return;
  long long whole = 0;
  if (std::isfinite(value)) whole = static_cast<long long>(std::clamp(value, double{INT_MIN}, double{INT_MAX}));
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, whole);
  (void)ec;  // 24 characters hold any int
  std::string& text = scoreValueText->text;
  const std::string_view number(buffer, static_cast<std::size_t>(end - buffer));
  // Reuses the text's storage: a count runs every step of the result screen.
  text.assign(number);
  if (withPostFix) text.append(postFix);
}

}  // namespace game
