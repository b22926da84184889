// A set of components kept in creation order, walked in that order while hooks change it.
//
// The scene keeps one per kind of walk (every active component, the newcomers waiting for
// onFirstFrame, and one per tick hook) so a frame costs what is in play, not what is pooled.
// Membership changes when a component is switched on or off, which may happen from inside a walk:
// the walk then resumes after the last component it visited, so it behaves exactly like a walk over
// every component that checks each one as it comes to it. One switched off before its turn is
// skipped, one switched on after the component being visited (in creation order) is reached, one
// switched on before it waits for the next walk, and nobody is visited twice.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace platform {

class WalkList {
 public:
  std::size_t size() const { return items_.size(); }
  // Grows geometrically so enrolling components one by one stays linear; switching them on and off
  // later never allocates as long as the list was reserved for every component that could join.
  void reserveFor(std::size_t n) {
    if (items_.capacity() < n) items_.reserve(std::max(n, 2 * items_.capacity()));
  }
  void insert(Component& c) {
    auto it = lowerBound(c.order_);
    if (it != items_.end() && *it == &c) return;
    items_.insert(it, &c);
    ++changes_;
  }
  void erase(Component& c) {
    auto it = lowerBound(c.order_);
    if (it == items_.end() || *it != &c) return;
    items_.erase(it);
    ++changes_;
  }

  // Calls fn on every member made before `end` (in creation order), reading membership as it goes.
  template <class F>
  void walk(std::uint64_t end, F& fn) {
    std::size_t i = 0;
    std::uint64_t seen = changes_;
    std::uint64_t resumeAt = 0;  // creation order just past the last one visited
    for (;;) {
      if (changes_ != seen) {
        seen = changes_;
        i = static_cast<std::size_t>(lowerBound(resumeAt) - items_.begin());
      }
      if (i >= items_.size()) return;
      Component* c = items_[i++];
      if (c->order_ >= end) return;
      resumeAt = c->order_ + 1;
      fn(*c);
    }
  }

 private:
  std::vector<Component*>::const_iterator lowerBound(std::uint64_t order) const {
    return std::lower_bound(items_.begin(), items_.end(), order,
                            [](const Component* c, std::uint64_t o) { return c->order_ < o; });
  }

  std::vector<Component*> items_;  // sorted by Component::order_
  std::uint64_t changes_ = 0;      // bumped on every insert and erase, so a walk knows to find its place
};

}  // namespace platform
