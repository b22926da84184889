// The single-instance rule of the game's controllers, written once. A controller derives from
// SingleInstance with its own class and the name its messages use, and keeps its static pointer
// under the name it has always had (`instance`, or `Instance`):
//
//   class MoneyController : public platform::SingleInstance<MoneyController, "MoneyController"> {
//    public:
//     static MoneyController* instance;
//   };
//
// On creation the object claims the pointer; a later one logs "One more <Name> is used!" and the
// first stays (or, by policy, stays silently, or the newest takes over). On destruction the pointer
// is cleared if it is still this one, so a fresh scene starts clean. The claim and the release run
// in onCreate and onDestroy, which are sealed so no controller can skip them; a controller's own
// work on creation goes in onCreated(), on destruction in onDestroyed().
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace platform {

enum class InstancePolicy {
  KeepFirstAndLog,    // the usual rule
  KeepFirstSilently,  // a few controllers say nothing
  TakeNewest,         // the newest replaces the old one, silently
};

// A class name usable as a template argument.
template <std::size_t N>
struct InstanceName {
  char text[N]{};
  constexpr InstanceName(const char (&s)[N]) { std::copy_n(s, N, text); }
  constexpr std::string_view view() const { return {text, N - 1}; }
};

template <class T, InstanceName Name, InstancePolicy Policy = InstancePolicy::KeepFirstAndLog>
class SingleInstance : public Component {
 public:
  static constexpr std::string_view instanceName() { return Name.view(); }
  static constexpr InstancePolicy instancePolicy() { return Policy; }

  void onCreate() final {
    T*& slot = instanceSlot();
    T* self = static_cast<T*>(this);
    if (slot == nullptr || slot == self || Policy == InstancePolicy::TakeNewest)
      slot = self;
    else if (Policy == InstancePolicy::KeepFirstAndLog)
      scene().log().print("One more ", Name.view(), " is used!");
    onCreated();
  }
  void onDestroy() final {
    onDestroyed();
    T*& slot = instanceSlot();
    if (slot == static_cast<T*>(this)) slot = nullptr;
  }

 protected:
  // Runs on creation, after the claim, whether or not this object became the instance.
  virtual void onCreated() {}
  virtual void onDestroyed() {}

 private:
  static T*& instanceSlot() {
    if constexpr (requires { T::instance; })
      return T::instance;
    else
      return T::Instance;
  }
};

}  // namespace platform
