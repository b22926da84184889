#include "platform/physics/physics_world.h"

#include <algorithm>
#include <iterator>

#include "platform/physics/world_state.h"

namespace platform {

PhysicsWorld::State::State(Scene& s) : scene(s) {
  std::fill(std::begin(masks), std::end(masks), kAllLayers);
  filter.state = this;
  world.SetContactFilter(&filter);
  // Sleeping saves little with the game's few dynamic bodies, and a sleeping body would not notice
  // a static one moved onto it by its transform.
  world.SetAllowSleeping(false);
  live.reserve(512);
  bare.reserve(512);
  waiting.reserve(512);
  carried.reserve(256);
  slots.reserve(1024);
  boxes.reserve(1024);
  freeSlots.reserve(1024);
  unwatched.reserve(64);
  sweep.reserve(1024);
  order.reserve(1024);
  orderSpare.reserve(1024);
  strips.reserve(kMaxStrips + 1);
  stripped.reserve(2048);
  contacts.reserve(2048, 1024);
  contacts.watch(scene);
}

void PhysicsWorld::State::deliver(std::size_t i) {
  // Handlers may add components to the objects they are told about: build them (onCreate) before
  // the next note, so no hook ever reaches a component that was not created.
  scene.flush();
  // Receivers are scattered in memory: ask ahead for the receiver's object, then for its list of
  // components once the object is in (for notes that were heard when queued: most are not).
  if (i + 2 * kAhead < contacts.notesQueued()) {
    const ContactNote& later = contacts.note(i + 2 * kAhead);
    if (!later.cancelled && later.deafAt == 0) __builtin_prefetch(&later.receiver->components());
  }
  if (i + kAhead < contacts.notesQueued()) {
    const ContactNote& soon = contacts.note(i + kAhead);
    if (!soon.cancelled && soon.deafAt == 0) __builtin_prefetch(soon.receiver->components().data());
  }
  if (contacts.note(i).cancelled || contacts.note(i).deafIn(scene)) return;  // deaf: nothing on it would act
  const ContactNote n = contacts.note(i);
  SceneObject& r = *n.receiver;
  SceneObject& other = *n.other;
  const std::size_t count = r.components().size();
  for (std::size_t k = 0; k < count; ++k) {
    // An earlier handler may have deactivated the receiver, or destroyed either object (which
    // cancels the note).
    if (contacts.note(i).cancelled || !r.activeInHierarchy()) return;
    Component& c = *r.components()[k];
    if (!c.enabled() || (n.event == ContactEvent::TriggerStay && !c.hearsTriggerStay)) continue;
    switch (n.event) {
      case ContactEvent::TriggerEnter:
        c.onTriggerEnter(other);
        break;
      case ContactEvent::TriggerStay:
        c.onTriggerStay(other);
        break;
      case ContactEvent::TriggerExit:
        c.onTriggerExit(other);
        break;
      case ContactEvent::CollisionEnter:
        c.onCollisionEnter(other);
        break;
      case ContactEvent::CollisionExit:
        c.onCollisionExit(other);
        break;
    }
  }
}

PhysicsWorld::PhysicsWorld(Scene& scene) : s_(std::make_unique<State>(scene)) {}

PhysicsWorld::~PhysicsWorld() {
  // Whatever is still attached (a world that goes before its scene) must not call back into it.
  for (auto& [object, body] : s_->bodies) {
    if (Rigidbody* rb = body->rigidbody) {
      rb->world_ = nullptr;
      rb->record_ = nullptr;
      rb->body_ = nullptr;
      rb->light_ = nullptr;
    }
    for (Shape* sh : body->shapes) {
      sh->world_ = nullptr;
      sh->record_ = nullptr;
      sh->fixture_ = nullptr;
      sh->inWorld_ = false;
    }
  }
}

void PhysicsWorld::setGravity(Vec2 g) { s_->world.SetGravity({g.x, g.y}); }

Vec2 PhysicsWorld::gravity() const {
  const b2Vec2 g = s_->world.GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    s_->scene.log().print("setLayersCollide: layers are 0..31, not ", a, " and ", b, ".");
    return;
  }
  auto set = [&](int row, int col) {
    if (collide)
      s_->masks[row] |= 1u << col;
    else
      s_->masks[row] &= ~(1u << col);
  };
  set(a, b);
  set(b, a);
  // Box2D decides filtering when a pair first meets; make it ask again.
  for (Body* body : s_->live)
    if (body->b2)
      for (b2Fixture* f = body->b2->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return ((s_->masks[a] >> b) & 1u) != 0;
}

PhysicsStats PhysicsWorld::stats() const {
  PhysicsStats st;
  st.bodies = static_cast<int>(s_->live.size());
  st.solverBodies = s_->world.GetBodyCount();
  st.shapes = static_cast<int>(s_->slots.size() - s_->freeSlots.size());
  st.contacts = static_cast<int>(s_->contacts.pairCount());
  st.triggerContacts = static_cast<int>(s_->contacts.triggerPairCount());
  return st;
}

// ---------------------------------------------------------------------------------------------
// Components joining and leaving

void PhysicsWorld::attach(Rigidbody& rb) {
  Body& b = s_->recordFor(rb.object());
  if (b.rigidbody && b.rigidbody != &rb) {
    s_->scene.log().print("'", rb.object().name, "' has more than one Rigidbody; only the first one moves it.");
    return;
  }
  b.rigidbody = &rb;
  b.type = rb.type_;
  rb.world_ = this;
  rb.record_ = &b;
  if (b.b2) {  // the object was a static body of shapes until now
    rb.body_ = b.b2;
    State::configure(rb, true);
  } else if (b.live >= 0) {
    rb.light_ = &b.motion;
    State::startLight(b, rb);
    if (State::needsBox2D(b)) s_->makeHeavy(b);
  }
}

void PhysicsWorld::attach(Shape& sh) {
  Body& b = s_->recordFor(sh.object());
  b.shapes.push_back(&sh);
  sh.world_ = this;
  sh.record_ = &b;
}

void PhysicsWorld::detach(Rigidbody& rb) {
  Body* b = rb.record_;
  rb.world_ = nullptr;
  rb.record_ = nullptr;
  if (!b || b->rigidbody != &rb) return;
  if (b->live >= 0) {
    if (b->shapes.empty())
      s_->destroyBody(*b);
    else if (b->b2)
      b->b2->SetType(b2_staticBody);
  }
  b->rigidbody = nullptr;
  b->type = BodyType::Static;
  b->moving = false;
  rb.body_ = nullptr;
  rb.light_ = nullptr;
  s_->forget(*b);
}

void PhysicsWorld::detach(Shape& sh) {
  Body* b = sh.record_;
  sh.world_ = nullptr;
  sh.record_ = nullptr;
  if (!b) return;
  if (sh.inWorld_) {
    s_->removeShape(sh);
    if (b->rigidbody) b->rigidbody->applyMass();
  }
  b->shapes.erase(std::remove(b->shapes.begin(), b->shapes.end(), &sh), b->shapes.end());
  if (b->live >= 0 && !b->rigidbody && b->shapes.empty()) s_->destroyBody(*b);
  s_->forget(*b);
}

void PhysicsWorld::refresh(Body& b) {
  State& s = *s_;
  if (s.world.IsLocked()) {
    if (!b.queued) {
      b.queued = true;
      s.queued.push_back(&b);
    }
    return;
  }
  const bool active = b.object->activeInHierarchy();
  bool anyShape = false;
  for (Shape* sh : b.shapes) anyShape = anyShape || sh->isActiveAndEnabled();
  if (!active || !(b.rigidbody || anyShape)) {
    if (b.live >= 0) s.destroyBody(b);
    return;
  }
  if (b.live < 0) s.createBody(b);
  // Shapes come and go with their own enabled flag.
  bool changed = false;
  for (Shape* sh : b.shapes) {
    const bool want = sh->isActiveAndEnabled();
    if (!want && sh->inWorld_) {
      s.removeShape(*sh);
      changed = true;
    } else if (want && !sh->inWorld_) {
      changed = s.addShape(b, *sh) || changed;
    }
  }
  if (changed && b.rigidbody) b.rigidbody->applyMass();
}

void PhysicsWorld::rebuild(Shape& sh) {
  Body* b = sh.record_;
  if (!b) return;
  sh.refused_ = false;
  if (sh.inWorld_ && !s_->world.IsLocked()) s_->removeShape(sh);
  refresh(*b);
}

void PhysicsWorld::markMoving(Rigidbody& rb) {
  if (rb.record_) rb.record_->moving = true;
}

void PhysicsWorld::applyBodySettings(Rigidbody& rb) {
  Body* b = rb.record_;
  if (!b || b->rigidbody != &rb) return;
  b->type = rb.type_;
  if (s_->world.IsLocked()) return;
  if (rb.body_) {
    State::configure(rb, false);
  } else if (rb.light_) {
    // As Box2D stops a body made static.
    if (rb.type_ == BodyType::Static) {
      b->motion = {};
    }
    if (State::needsBox2D(*b)) s_->makeHeavy(*b);
  }
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::step(float dt) {
  State& s = *s_;
  if (s.stepping || s.contacts.draining()) {
    s.scene.log().print("PhysicsWorld::step was called from inside a step; ignored.");
    return;
  }
  s.stepping = true;

  for (std::size_t i = 0; i < s.queued.size(); ++i) {
    Body* b = s.queued[i];
    b->queued = false;
    refresh(*b);
  }
  s.queued.clear();
  for (std::size_t i = 0; i < s.unwatched.size();) {
    Body* b = s.unwatched[i];
    if (b->live < 0 && !b->object->activeInHierarchy()) {
      ++i;
      continue;
    }
    b->unwatched = false;
    s.unwatched[i] = s.unwatched.back();
    s.unwatched.pop_back();
    refresh(*b);
  }
  // A body whose object went inactive with no enabled physics component there to say so. A shape in
  // the world is enabled and would have said so, so only bodies without one are looked at (found
  // from a flag beside the list, so that the others' records are not read for it).
  for (std::size_t i = s.live.size(); i-- > 0;) {
    if (!s.bare[i]) continue;
    Body* b = s.live[i];
    if (b->object->activeInHierarchy()) continue;
    refresh(*b);
    if (b->live < 0 && !b->unwatched) {
      b->unwatched = true;
      s.unwatched.push_back(b);
    }
  }

  s.simulate(dt);
  s.findContacts();
  s.stepping = false;

  s.contacts.drain([&s](std::size_t i) { s.deliver(i); });
}

// ---------------------------------------------------------------------------------------------
// Queries

void PhysicsWorld::overlapPoint(Vec2 point, std::vector<SceneObject*>& out, std::uint32_t layerMask) {
  // A point is a circle too small to matter: one path, and b2TestOverlap handles every shape kind.
  overlapCircle(point, 0, out, layerMask);
}

void PhysicsWorld::overlapCircle(Vec2 center, float radius, std::vector<SceneObject*>& out, std::uint32_t layerMask) {
  out.clear();
  State& s = *s_;
  if (s.stepping || s.world.IsLocked()) return;
  s.pullTransforms();  // answer for where things are now, not where the last step left them
  b2CircleShape probe;
  probe.m_radius = std::max(radius, 1e-4f);
  b2Transform at;
  at.Set({center.x, center.y}, 0);
  b2AABB reach;
  probe.ComputeAABB(&reach, at, 0);
  // A scan: queries are few, and the sweep order is only kept up to date by the step.
  for (const State::Slot& slot : s.slots) {
    if (!slot.shape) continue;
    const Body& b = *slot.body;
    if (((layerMask >> b.layer) & 1u) == 0) continue;
    if (std::find(out.begin(), out.end(), b.object) != out.end()) continue;
    b2AABB box;
    slot.outline()->ComputeAABB(&box, b.xf, 0);
    if (!boxesMeet(box, reach)) continue;
    if (b2TestOverlap(&probe, 0, slot.outline(), 0, at, b.xf)) out.push_back(b.object);
  }
}

std::vector<SceneObject*> PhysicsWorld::overlapPoint(Vec2 point, std::uint32_t layerMask) {
  std::vector<SceneObject*> out;
  overlapPoint(point, out, layerMask);
  return out;
}

std::vector<SceneObject*> PhysicsWorld::overlapCircle(Vec2 center, float radius, std::uint32_t layerMask) {
  std::vector<SceneObject*> out;
  overlapCircle(center, radius, out, layerMask);
  return out;
}

}  // namespace platform
