// The single-instance rule of the game's controllers: the first instance made registers itself in
// `T::instance`; a later one logs "One more <ClassName> is used!" and the first stays. The instance
// is cleared when its object is destroyed, so a fresh scene starts clean.
//
//   void MoneyController::onCreate() { platform::claimInstance(this, "MoneyController"); }
//   void MoneyController::onDestroy() { platform::releaseInstance(this); }
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace platform {

enum class InstancePolicy {
  KeepFirstAndLog,    // the usual rule
  KeepFirstSilently,  // a few controllers say nothing
  TakeNewest,         // the newest replaces the old one, silently
};

// Returns true if `self` became the instance. `message` overrides the whole duplicate message.
template <class T>
bool claimInstance(T* self, std::string_view className, InstancePolicy policy = InstancePolicy::KeepFirstAndLog,
                   std::string_view message = {}) {
  if (T::instance == nullptr || T::instance == self || policy == InstancePolicy::TakeNewest) {
    T::instance = self;
    return true;
  }
  if (policy == InstancePolicy::KeepFirstAndLog) {
    if (message.empty())
      self->scene().log().print("One more ", className, " is used!");
    else
      self->scene().log().write(message);
  }
  return false;
}

template <class T>
void releaseInstance(T* self) {
  if (T::instance == self) T::instance = nullptr;
}

}  // namespace platform
