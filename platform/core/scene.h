// The scene: every object, the order their components run in, and the services components reach
// (log, random numbers, time, scheduler, and whatever the engine provides: physics, input, audio...).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/scheduler.h"
#include "platform/core/time.h"
#include "platform/core/walk_list.h"

namespace platform {

// A function that builds one object tree under `parent` (or at the root) and returns its root.
// "Copying a template" means calling it; the scene finishes building (onCreate) before it returns
// when called through Scene::instantiate.
using Template = std::function<SceneObject&(Scene&, SceneObject* parent)>;

class Scene {
 public:
  Scene(Log& log, Random& random, Time& time);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  SceneObject& create(std::string name, SceneObject* parent = nullptr);
  SceneObject& instantiate(const Template& t, SceneObject* parent = nullptr);
  // Destruction happens at the end of the current frame (immediately outside a frame). Children go too.
  void destroy(SceneObject& object);

  // "Root/Child/Grandchild"; inactive objects included. The first root of that name wins.
  SceneObject* find(std::string_view path) const;
  // Every object with this tag, active or not, in creation order.
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  std::vector<SceneObject*> roots() const;
  std::size_t objectCount() const { return objects_.size(); }
  // The object made `i`-th among those kept (objectCount), or null if it is destroyed.
  SceneObject* objectAt(std::size_t i) const {
    return i < objects_.size() && !objects_[i]->destroyed_ ? objects_[i].get() : nullptr;
  }
  // Components ever added. While it stays the same no object has gained a component, so what was
  // worked out from an object's components still holds, at most for fewer of them.
  std::uint64_t componentsAdded() const { return nextOrder_; }
  template <class F>
  void forEachObject(F&& f) const {
    for (const auto& o : objects_)
      if (!o->destroyed_) f(*o);
  }

  Log& log() const { return *log_; }
  Random& random() const { return *random_; }
  Time& time() const { return *time_; }
  Scheduler& scheduler() { return scheduler_; }

  // Services the host provides (physics world, input, audio, store, resources, camera...).
  template <class T>
  void provide(T* service) {
    services_[std::type_index(typeid(T))] = service;
  }
  template <class T>
  T* service() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // ---- driven by the engine ----
  // Runs onCreate for components added since the last flush, then onActivate for those active.
  void flush();
  // The same, a share at a time: at most `most` components created or activated (0: all), in the
  // order flush would take them. True once nothing is left pending. A load spreads a big scene's
  // creation over several frames this way; a flush in between finishes what is left.
  bool flushSome(std::size_t most);
  // onFirstFrame for the active components that have not had it yet, in creation order. Only the
  // ones switched on since are looked at: a pool that never comes into play costs nothing here.
  void runFirstFrames();
  // Calls fn(component) for every active and enabled component, in creation order. Components
  // added during the walk are not visited until the next walk. Objects destroyed from fn go once the
  // walk is over (at the end of the frame inside one), so the walk neither skips nor repeats anyone.
  template <class F>
  void forEachActive(F&& fn) {
    walk(active_, fn);
  }
  // Runs one tick hook on every active component that overrides it and has had onFirstFrame, in
  // creation order. One switched on for the first time in the middle of the walk waits for the next
  // runFirstFrames instead of being ticked first, so a pooled object's first step never comes before
  // its onFirstFrame. One switched off before its turn is skipped; one that had its first frame long
  // ago and is switched back on is ticked if its turn is still to come.
  void tick(Tick hook);
  // Ends the frame: performs deferred destruction.
  void endFrame();
  bool inFrame = false;

  // Called by the hooks of activation (SceneObject::SetActive and Component::setEnabled).
  void componentActivated(Component& c);
  void componentDeactivated(Component& c);
  // Moves the object under `parent` (nullptr: to the root). `placed` runs after the tree is relinked
  // and before any activation hook, so the object is already where it belongs when they run.
  template <class F>
  void reparent(SceneObject& object, SceneObject* parent, F&& placed) {
    relink(object, parent);
    placed();
    object.refreshHierarchy(parent ? parent->activeInHierarchy_ : true);
  }
  void reparent(SceneObject& object, SceneObject* parent) {
    reparent(object, parent, [] {});
  }

 private:
  void destroyNow(SceneObject& o);
  void relink(SceneObject& o, SceneObject* parent);
  template <class F>
  void walk(WalkList& list, F& fn) {
    ++walking_;
    list.walk(nextOrder_, fn);
    --walking_;
    destroyDeferredOutsideFrames();
  }
  // Keep the walk lists in step with activation: called wherever activeHooked_ or started_ changes.
  void enroll(Component& c);
  void enlist(Component& c);
  void delist(Component& c);
  // Destruction asked for outside a frame waits while a walk or a flush is under way.
  bool mayDestroyNow() const { return !inFrame && walking_ == 0 && !flushing_ && flush_.done == 0 && flush_.next == 0; }
  void destroyDeferredOutsideFrames() {
    if (!toDestroy_.empty() && mayDestroyNow()) endFrame();
  }

  Log* log_;
  Random* random_;
  Time* time_;
  Scheduler scheduler_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> order_;    // every component, creation order; null where destroyed
  std::vector<Component*> pending_;  // added, not yet created
  std::uint64_t nextOrder_ = 0;      // Component::order_ of the next component added
  // What the walks visit, each in creation order and reserved for every component that could join,
  // so switching pooled objects during play allocates nothing.
  WalkList active_;                                // activeHooked_
  WalkList newcomers_;                             // activeHooked_, no onFirstFrame yet
  std::array<WalkList, kTickCount> ticking_;       // activeHooked_, had onFirstFrame, overrides that hook
  std::array<std::size_t, kTickCount> tickers_{};  // live components overriding each hook
  std::size_t liveComponents_ = 0;
  std::vector<SceneObject*> toDestroy_;
  std::unordered_map<std::type_index, void*> services_;
  // Snapshots of child lists while activation spreads down a tree (SceneObject::refreshHierarchy).
  // Nested calls share it and it keeps its capacity, so switching pooled objects allocates nothing.
  std::vector<Transform*> hierarchyScratch_;
  bool flushing_ = false;
  struct {
    std::size_t done = 0;  // pending_ before this is created and activated
    std::size_t next = 0;  // the next to create, or to activate
    std::size_t end = 0;   // while activating: the first not to activate this round
    bool activating = false;
  } flush_;          // a flush spread over several calls (flushSome), under way
  int walking_ = 0;  // nested forEachActive / tick walks under way
  friend class SceneObject;
  friend class Component;
};

// Builds a tree declaratively; handy for templates:
//   Template car = [](Scene& s, SceneObject* p) -> SceneObject& {
//     return build(s, p, {.name = "Car", .tag = "Player", .children = {{.name = "carSprite"}},
//                         .setup = [](SceneObject& o) { o.add<SpriteRenderer>(); }});
//   };
struct ObjectDef {
  std::string name;
  std::string tag = "Untagged";
  Vec3 position{};
  float rotationZ = 0;
  Vec3 scale{1, 1, 1};
  bool active = true;
  std::vector<ObjectDef> children;
  std::function<void(SceneObject&)> setup;
};
SceneObject& build(Scene& scene, SceneObject* parent, const ObjectDef& def);

}  // namespace platform
