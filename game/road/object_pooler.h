// Every object that comes and goes on the road (segments, decorations, traffic, bullets, pickups,
// particles...) is built once, when the scene is built, and then reused from a fixed queue per pool
// tag. A spawn looks only at the front of the queue and always moves the queue on by one; an object
// goes back into service simply by being deactivated by whoever owns it.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/single_instance.h"

namespace game {

// A pool's objects in queue order, kept as a ring over a fixed array: a rotation is an index bump,
// so a spawn never allocates, and the objects themselves never move.
class PoolQueue {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = platform::SceneObject*;
    using difference_type = std::ptrdiff_t;
    using pointer = platform::SceneObject* const*;
    using reference = platform::SceneObject* const&;

    const_iterator() = default;
    const_iterator(const PoolQueue* q, std::size_t i) : q_(q), i_(i) {}
    reference operator*() const { return (*q_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator t = *this;
      ++i_;
      return t;
    }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }

   private:
    const PoolQueue* q_ = nullptr;
    std::size_t i_ = 0;
  };

  void push_back(platform::SceneObject* object) { items_.push_back(object); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  platform::SceneObject* front() const { return items_[head_]; }
  // The front object goes to the back.
  void rotate() { head_ = head_ + 1 == items_.size() ? 0 : head_ + 1; }
  // i-th object from the front.
  platform::SceneObject* const& operator[](std::size_t i) const {
    std::size_t k = head_ + i;
    return items_[k >= items_.size() ? k - items_.size() : k];
  }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, items_.size()}; }

 private:
  std::vector<platform::SceneObject*> items_;
  std::size_t head_ = 0;
};

// The newest pooler wins: the pools belong to whichever scene was built last.
class ObjectPooler
    : public platform::SingleInstance<ObjectPooler, "ObjectPooler", platform::InstancePolicy::TakeNewest> {
 public:
  struct Pool {
    std::string tag;
    // What each object of the pool is copied from. (`template` itself is a C++ keyword.)
    platform::Template template_;
    int size = 1;
  };

  // Lets a spawn look a tag up by string_view without building a std::string.
  struct TagHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using PoolMap = std::unordered_map<std::string, PoolQueue, TagHash, std::equal_to<>>;

  static ObjectPooler* instance;

  std::vector<Pool> pools;
  // Pool tag to its queue, built on creation. Other systems walk a queue read-only (queue order).
  PoolMap poolDictionary;

  // Activates, places and returns the front object of the tag's pool if it is free; nullptr when
  // the tag has no pool (logged) or the front object is still in use (the queue moves on anyway).
  platform::SceneObject* SpawnFromPool(std::string_view tag, platform::Vec3 position, platform::Quat rotation);
  // True when the next SpawnFromPool of this tag will hand out an object.
  bool isAvailable(std::string_view tag) const;
  // Deactivates every object of the pool, in queue order, whether in use or not.
  void DeactivateAllOfType(std::string_view type);
  // The tag's queue for a read-only walk; nullptr when there is no such pool.
  const PoolQueue* queue(std::string_view tag) const;

  void onCreated() override;
};

}  // namespace game
