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

// A member that leaves keeps its place as an empty entry, so a pooled object switched off and on
// again costs a search and no shifting of the list (on a big scene, shifting on every bullet fired
// and spent grew with the square of the scene). The empty entries are swept out once there are more
// of them than members, and before the list would have to grow.
class WalkList {
 public:
  std::size_t size() const { return members_; }
  // Grows geometrically so enrolling components one by one stays linear; switching them on and off
  // later never allocates as long as the list was reserved for every component that could join.
  void reserveFor(std::size_t n) {
    if (items_.capacity() < n) items_.reserve(std::max(n, 2 * items_.capacity()));
  }
  void insert(Component& c) {
    auto it = lowerBound(c.order_);
    if (it != items_.end() && it->order == c.order_) {
      if (!it->component) {  // back in its old place
        it->component = &c;
        ++members_;
      }
      return;
    }
    if (items_.size() == items_.capacity() && items_.size() > members_) {
      compact();
      it = lowerBound(c.order_);
    }
    items_.insert(it, {c.order_, &c});
    ++members_;
    ++shifts_;
  }
  void erase(Component& c) {
    auto it = lowerBound(c.order_);
    if (it == items_.end() || it->order != c.order_ || it->component != &c) return;
    it->component = nullptr;
    --members_;
    if (items_.size() - members_ > std::max<std::size_t>(kKeptEmpty, members_)) compact();
  }

  // Calls fn on every member made before `end` (in creation order), reading membership as it goes.
  template <class F>
  void walk(std::uint64_t end, F& fn) {
    std::size_t i = 0;
    std::uint64_t seen = shifts_;
    std::uint64_t resumeAt = 0;  // creation order just past the last one visited
    for (;;) {
      if (shifts_ != seen) {
        seen = shifts_;
        i = static_cast<std::size_t>(lowerBound(resumeAt) - items_.begin());
      }
      if (i >= items_.size()) return;
      const Entry e = items_[i++];
      if (e.order >= end) return;
      if (!e.component) continue;
      resumeAt = e.order + 1;
      fn(*e.component);
    }
  }

 private:
  static constexpr std::size_t kKeptEmpty = 64;
  struct Entry {
    std::uint64_t order;   // the component's creation order, kept while it is away
    Component* component;  // null: not a member now
  };
  std::vector<Entry>::iterator lowerBound(std::uint64_t order) {
    return std::lower_bound(items_.begin(), items_.end(), order,
                            [](const Entry& e, std::uint64_t o) { return e.order < o; });
  }
  void compact() {
    items_.erase(std::remove_if(items_.begin(), items_.end(), [](const Entry& e) { return !e.component; }),
                 items_.end());
    ++shifts_;
  }

  std::vector<Entry> items_;  // sorted by order, each component at most once
  std::size_t members_ = 0;   // entries with a component
  std::uint64_t shifts_ = 0;  // bumped whenever entries move, so a walk knows to find its place again
};

}  // namespace platform
