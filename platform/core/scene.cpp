/*
 * Owns the objects of a scene and takes their components through creation, activation, ticking and
 * destruction. Newly attached components wait in pending_ until a flush runs onCreate and
 * onActivate; runFirstFrames() then gives the active ones onFirstFrame, and tick() reaches them
 * through one list per hook. The walk lists follow activeHooked_ and started_, so enlist() and
 * delist() must accompany changes to activation. Destruction asked for during a frame, a walk or a
 * flush is queued in toDestroy_ and carried out later.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <limits>

namespace platform {

Scene::Scene(Log& log, Random& random, Time& time) : log_(&log), random_(&random), time_(&time), scheduler_(time) {
  hierarchyScratch_.reserve(1024);  // deeper and wider than any tree the game switches at once
}

Scene::~Scene() {
  // Tell every component it goes (controllers clear their single instance), then free in reverse.
  for (Component* c : order_)
    if (c && c->created_) {
      scheduler_.forget(c);
      c->onDestroy();
    }
  order_.clear();
  // Components are freed while the objects themselves still exist, so the tree stands until
  // objects_ is cleared.
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) (*it)->components_.clear();
  objects_.clear();
}

SceneObject& Scene::create(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& o = *objects_.back();
  if (parent) {
    o.transform.parent_ = &parent->transform;
    parent->transform.children_.push_back(&o.transform);
    // Copied without running hooks, as the new object has no components yet.
    o.activeInHierarchy_ = parent->activeInHierarchy_;
  }
  return o;
}

SceneObject& Scene::instantiate(const Template& t, SceneObject* parent) {
  SceneObject& root = t(*this, parent);
  // Inside a hook of a running flush this returns at once, and the new components get their
  // onCreate from the flush already under way.
  flush();
  return root;
}

void Scene::relink(SceneObject& o, SceneObject* parent) {
  Transform& t = o.transform;
  if (t.parent_) {
    auto& sib = t.parent_->children_;
    // Needs t to be in the list, which holds because parent_ and children_ are changed together.
    sib.erase(std::find(sib.begin(), sib.end(), &t));
  }
  t.parent_ = parent ? &parent->transform : nullptr;
  if (parent) parent->transform.children_.push_back(&t);
}

SceneObject* Scene::find(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (const auto& o : objects_) {
    if (o->destroyed_ || o->transform.parent_ || o->name != head) continue;
    if (slash == std::string_view::npos) return o.get();
    // For "A/B/C" the head is "A" and the root searches for "B/C". If that fails, the loop goes on
    // to the next root called "A".
    if (SceneObject* found = o->find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (!o->destroyed_ && o->tag == tag) out.push_back(o.get());
  return out;
}

std::vector<SceneObject*> Scene::roots() const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (!o->destroyed_ && !o->transform.parent_) out.push_back(o.get());
  return out;
}

void Scene::flush() { flushSome(0); }

// Creating and activating each count towards `most`. With two active components pending and a
// share of 3, the first call creates both and activates one, then returns false; the second
// activates the other and returns true.
bool Scene::flushSome(std::size_t most) {
  if (flushing_) return false;  // onCreate that builds more objects: picked up by the loop below
  flushing_ = true;
  std::size_t n = 0;
  auto more = [&] { return most == 0 || n < most; };
  // onCreate for everything pending (including what those calls build), then activation, and again
  // for what activation built; a call that runs out of its share goes on from there next time.
  while (flush_.done < pending_.size() && more()) {
    if (!flush_.activating) {
      while (flush_.next < pending_.size() && more()) {
        Component* c = pending_[flush_.next++];
        c->created_ = true;
        c->onCreate();
        ++n;
      }
      if (flush_.next < pending_.size()) break;
      // Freezes the round: components added by onActivate lie past this end and get their onCreate
      // in the next round before being activated.
      flush_.end = pending_.size();
      flush_.next = flush_.done;
      flush_.activating = true;
    }
    while (flush_.next < flush_.end && more()) {
      Component* c = pending_[flush_.next++];
      ++n;
      if (c->object_->destroyed_) continue;
      if (c->enabled_ && c->object_->activeInHierarchy_) componentActivated(*c);
    }
    if (flush_.next < flush_.end) break;
    flush_.done = flush_.next = flush_.end;
    flush_.activating = false;
  }
  const bool done = flush_.done >= pending_.size();
  if (done) {
    pending_.clear();
    flush_ = {};
  }
  flushing_ = false;
  // Comes after flush_ and flushing_ are reset, because mayDestroyNow() refuses while either shows
  // a flush under way.
  if (done) destroyDeferredOutsideFrames();
  return done;
}

void Scene::componentActivated(Component& c) {
  // SetActive may already have activated a created component before the flush reaches it; this
  // keeps onActivate from running twice.
  if (c.activeHooked_) return;
  c.activeHooked_ = true;
  enlist(c);  // before the hook, which may switch the component off again
  c.onActivate();
}

void Scene::componentDeactivated(Component& c) {
  if (!c.activeHooked_) return;
  c.activeHooked_ = false;
  delist(c);
  // Only sequences stop here. Delayed calls stay scheduled until cancelled or the component is
  // destroyed.
  scheduler_.stopSequences(&c);
  c.onDeactivate();
}

void Scene::enroll(Component& c) {
  c.order_ = nextOrder_++;
  ++liveComponents_;
  active_.reserveFor(liveComponents_);
  newcomers_.reserveFor(liveComponents_);
  for (int t = 0; t < kTickCount; ++t)
    if (c.ticks_ & tickBit(static_cast<Tick>(t))) ticking_[t].reserveFor(++tickers_[t]);
}

void Scene::enlist(Component& c) {
  active_.insert(c);
  if (!c.started_) {
    newcomers_.insert(c);
    return;
  }
  for (int t = 0; t < kTickCount; ++t)
    if (c.ticks_ & tickBit(static_cast<Tick>(t))) ticking_[t].insert(c);
}

void Scene::delist(Component& c) {
  active_.erase(c);
  newcomers_.erase(c);
  for (int t = 0; t < kTickCount; ++t)
    if (c.ticks_ & tickBit(static_cast<Tick>(t))) ticking_[t].erase(c);
}

void Scene::runFirstFrames() {
  // Newcomers come in creation order; one switched on by an onFirstFrame here gets its own in this
  // same pass if it comes later in that order, else in the next.
  auto start = [this](Component& c) {
    // All bookkeeping precedes the hook, so an onFirstFrame that switches its own component off
    // has delist() take it out of the tick lists again.
    newcomers_.erase(c);
    c.started_ = true;
    for (int t = 0; t < kTickCount; ++t)
      if (c.ticks_ & tickBit(static_cast<Tick>(t))) ticking_[t].insert(c);
    c.onFirstFrame();
  };
  newcomers_.walk(std::numeric_limits<std::uint64_t>::max(), start);
}

void Scene::tick(Tick hook) {
  WalkList& list = ticking_[static_cast<int>(hook)];
  switch (hook) {
    case Tick::PhysicsStep: {
      auto fn = [](Component& c) { c.onPhysicsStep(); };
      walk(list, fn);
      break;
    }
    case Tick::Frame: {
      auto fn = [](Component& c) { c.onFrame(); };
      walk(list, fn);
      break;
    }
    case Tick::LateFrame: {
      auto fn = [](Component& c) { c.onLateFrame(); };
      walk(list, fn);
      break;
    }
    case Tick::Gui: {
      auto fn = [](Component& c) { c.onGui(); };
      walk(list, fn);
      break;
    }
  }
}

void Scene::destroy(SceneObject& o) {
  if (o.destroyed_) return;
  if (mayDestroyNow()) {
    destroyNow(o);
    return;
  }
  if (std::find(toDestroy_.begin(), toDestroy_.end(), &o) == toDestroy_.end()) toDestroy_.push_back(&o);
}

void Scene::endFrame() {
  std::vector<SceneObject*> list;
  // Swapped out first, so a destroy queued by an onDestroy hook lands in the emptied member and
  // not in the list being walked.
  list.swap(toDestroy_);
  for (SceneObject* o : list) {
    // A child listed after its parent went with the parent.
    bool alive = std::any_of(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == o; });
    if (alive) destroyNow(*o);
  }
}

void Scene::destroyNow(SceneObject& o) {
  // Children first, then this object; detach from the parent so the tree stays whole.
  std::vector<Transform*> kids = o.transform.children_;
  // Goes through a copy because each child removes itself from children_ as it is destroyed.
  for (Transform* k : kids) destroyNow(k->object());
  if (o.activeInHierarchy_) {
    // Switching off first makes onDeactivate run before onDestroy.
    o.activeSelf_ = false;
    o.refreshHierarchy(false);
  }
  for (auto& c : o.components_) {
    if (c->created_) c->onDestroy();
    // After onDestroy, so anything that hook scheduled is dropped as well.
    scheduler_.forget(c.get());
    delist(*c);  // an onDestroy may have switched something back on
    std::replace(order_.begin(), order_.end(), c.get(), static_cast<Component*>(nullptr));
    pending_.erase(std::remove(pending_.begin(), pending_.end(), c.get()), pending_.end());
    --liveComponents_;
    for (int t = 0; t < kTickCount; ++t)
      if (c->ticks_ & tickBit(static_cast<Tick>(t))) --tickers_[t];
  }
  if (o.transform.parent_) {
    auto& sib = o.transform.parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), &o.transform));
    o.transform.parent_ = nullptr;
  }
  o.destroyed_ = true;
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &o; });
  // This frees the object and its components, so o must not be used from here on.
  if (it != objects_.end()) objects_.erase(it);
  order_.erase(std::remove(order_.begin(), order_.end(), static_cast<Component*>(nullptr)), order_.end());
}

SceneObject& build(Scene& scene, SceneObject* parent, const ObjectDef& def) {
  SceneObject& o = scene.create(def.name, parent);
  o.tag = def.tag;
  o.transform.localPosition = def.position;
  o.transform.localRotation = Quat::fromEulerZ(def.rotationZ);
  o.transform.localScale = def.scale;
  // Children are built before setup runs, so setup can find them, and their components come
  // earlier in creation order than those setup adds to the parent.
  for (const auto& child : def.children) build(scene, &o, child);
  if (def.setup) def.setup(o);
  if (!def.active) o.SetActive(false);
  return o;
}

}  // namespace platform
