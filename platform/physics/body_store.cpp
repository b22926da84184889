// The physics world's bodies and shapes as their objects and components come and go: a record per
// object, a slot per shape in the world, and the checks that keep Box2D from asserting on a shape.

#include <algorithm>
#include <cmath>

#include "platform/physics/world_state.h"

namespace platform {

namespace {

// Box2D asserts (and Debian keeps asserts) on polygons it cannot build, so refuse them first with a
// message: too many points, fewer than three once near-duplicates are welded, or no area.
const char* polygonProblem(const ShapeGeometry& g) {
  if (g.count > ShapeGeometry::kMaxPoints) return "has more than 8 points";
  if (g.count < 3) return "needs at least 3 points";
  auto at = [&](int i) { return g.points[static_cast<std::size_t>(i)]; };
  const float weld = 0.5f * b2_linearSlop;
  int distinct = 0;
  for (int i = 0; i < g.count; ++i) {
    bool unique = true;
    for (int j = 0; j < i; ++j)
      if ((at(i) - at(j)).sqrLength() < weld * weld) unique = false;
    distinct += unique ? 1 : 0;
  }
  if (distinct < 3) return "needs at least 3 distinct points";
  // The largest triangle of the points bounds the hull's area from below.
  float twiceArea = 0;
  for (int i = 0; i < g.count; ++i)
    for (int j = i + 1; j < g.count; ++j)
      for (int k = j + 1; k < g.count; ++k) {
        const Vec2 a = at(i), b = at(j), c = at(k);
        twiceArea = std::max(twiceArea, std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)));
      }
  if (twiceArea < 2e-5f) return "has no area";
  return nullptr;
}

// Whether the polygon is an axis-aligned rectangle, and its corners if so.
bool isAlignedBox(const b2PolygonShape& poly, b2Vec2& lo, b2Vec2& hi) {
  if (poly.m_count != 4) return false;
  lo = hi = poly.m_vertices[0];
  for (int i = 1; i < 4; ++i) {
    lo = b2Min(lo, poly.m_vertices[i]);
    hi = b2Max(hi, poly.m_vertices[i]);
  }
  if (!(lo.x < hi.x && lo.y < hi.y)) return false;
  for (int i = 0; i < 4; ++i) {
    const b2Vec2 v = poly.m_vertices[i];
    if ((v.x != lo.x && v.x != hi.x) || (v.y != lo.y && v.y != hi.y)) return false;
  }
  return true;  // four hull points, each on a corner: the four corners
}

}  // namespace

PhysicsWorld::Body& PhysicsWorld::State::recordFor(SceneObject& o) {
  auto& slot = bodies[&o];
  if (!slot) {
    slot = newBody();
    slot->object = &o;
    if (layerOf(o) != o.layer)
      scene.log().print("'", o.name, "' is on layer ", o.layer,
                        "; physics layers are 0..31, so it collides as layer 0.");
  }
  return *slot;
}

// After a physics component of an object goes (the object is being destroyed).
void PhysicsWorld::State::forget(Body& b) {
  const SceneObject* o = b.object;
  contacts.forgetObject(o);
  if (b.rigidbody || !b.shapes.empty() || b.live >= 0) return;
  queued.erase(std::remove(queued.begin(), queued.end(), &b), queued.end());
  unwatched.erase(std::remove(unwatched.begin(), unwatched.end(), &b), unwatched.end());
  bodies.erase(o);
  const std::uint32_t id = b.id;
  b = Body{};
  b.id = id;
  spareBodies.push_back(&b);
}

// Bodies come from blocks, side by side in the order they are made (about the order the scene
// made its objects), and go back to be reused.
PhysicsWorld::Body* PhysicsWorld::State::newBody() {
  if (spareBodies.empty()) {
    constexpr std::size_t kBlock = 256;
    bodyBlocks.push_back(std::make_unique<Body[]>(kBlock));
    for (std::size_t i = kBlock; i-- > 0;) {
      Body& made = bodyBlocks.back()[i];
      made.id = static_cast<std::uint32_t>((bodyBlocks.size() - 1) * kBlock + i);
      spareBodies.push_back(&made);
    }
  }
  Body* b = spareBodies.back();
  spareBodies.pop_back();
  return b;
}

// The shape leaves the world: its contacts end now (exit to both sides) and its slot is free. The
// caller destroys the fixture, or the body that holds it.
void PhysicsWorld::State::releaseSlot(Shape& sh) {
  contacts.removeShape(sh.slot_);
  slots[sh.slot_].shape = nullptr;
  boxes[sh.slot_].body = nullptr;
  freeSlots.push_back(sh.slot_);
  sh.inWorld_ = false;
  Body& b = *slots[sh.slot_].body;
  if (--b.shapesIn == 0 && b.live >= 0) bare[static_cast<std::size_t>(b.live)] = 1;
  sh.fixture_ = nullptr;
}

void PhysicsWorld::State::removeShape(Shape& sh) {
  if (sh.fixture_) {
    sh.fixture_->GetBody()->DestroyFixture(sh.fixture_);
    --slots[sh.slot_].body->solids;
  }
  releaseSlot(sh);
}

void PhysicsWorld::State::createBody(Body& b) {
  const Transform& t = b.object->transform;
  const Vec3 p = t.position();
  const Quat q = t.rotation();
  b.layer = static_cast<std::uint8_t>(layerOf(*b.object));
  b.live = static_cast<int>(live.size());
  live.push_back(&b);
  bare.push_back(b.shapesIn == 0 ? 1 : 0);
  b.seenPos = {p.x, p.y};
  b.seenRot = q;
  b.xf.p.Set(p.x, p.y);
  b.angle = q.eulerZ() * kDeg2Rad;
  b.xf.q.Set(b.angle);
  if (needsBox2D(b)) {
    addToBox2D(b);
    if (Rigidbody* rb = b.rigidbody) {
      rb->body_ = b.b2;
      configure(*rb, true);
    }
  } else if (Rigidbody* rb = b.rigidbody) {
    rb->light_ = &b.motion;
    startLight(b, *rb);
  }
  b.bodyPos = b.xf.p;
  b.bodyAngle = b.angle;
}

// Out of the world: its contacts end now, and the Rigidbody remembers how it was moving.
void PhysicsWorld::State::destroyBody(Body& b) {
  for (Shape* sh : b.shapes)
    if (sh->inWorld_) releaseSlot(*sh);
  if (Rigidbody* rb = b.rigidbody) {
    if (rb->type_ != BodyType::Static) {
      if (b.b2) {
        const b2Vec2 v = b.b2->GetLinearVelocity();
        rb->velocity_ = {v.x, v.y};
        rb->angularVelocity_ = b.b2->GetAngularVelocity() * kRad2Deg;
      } else {
        rb->velocity_ = b.motion.velocity;
        rb->angularVelocity_ = b.motion.spin * kRad2Deg;
      }
    }
    rb->body_ = nullptr;
    rb->light_ = nullptr;
    rb->moving_ = rb->turning_ = false;
  }
  b.moving = false;
  if (b.b2) world.DestroyBody(b.b2);
  b.b2 = nullptr;
  b.solids = 0;
  Body* last = live.back();
  live[static_cast<std::size_t>(b.live)] = last;
  bare[static_cast<std::size_t>(b.live)] = bare.back();
  last->live = b.live;
  live.pop_back();
  bare.pop_back();
  b.live = -1;
}

// Puts the shape in the world from its fields and the object's scale; false if it cannot be built.
bool PhysicsWorld::State::addShape(Body& b, Shape& sh) {
  if (sh.refused_) return false;
  const SceneObject& o = *b.object;
  const Vec3 scale = o.transform.lossyScale();
  ShapeGeometry g;
  sh.geometry(g, {scale.x, scale.y});
  if (g.circle && !(g.radius > 0)) {
    scene.log().print(sh.kindName(), " on '", o.name, "' has radius ", g.radius, "; it needs more than 0.");
    sh.refused_ = true;
    return false;
  }
  if (!g.circle) {
    if (const char* problem = polygonProblem(g)) {
      scene.log().print(sh.kindName(), " on '", o.name, "' ", problem, "; it is left out.");
      sh.refused_ = true;
      return false;
    }
  }
  std::uint32_t index;
  if (!freeSlots.empty()) {
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
    boxes.emplace_back();
  }
  Slot& slot = slots[index];
  slot.shape = &sh;
  slot.body = &b;
  slot.circle = g.circle;
  slot.trigger = sh.isTrigger;
  if (g.circle) {
    slot.round.m_p.Set(g.center.x, g.center.y);
    slot.round.m_radius = g.radius;
  } else {
    b2Vec2 pts[ShapeGeometry::kMaxPoints];
    for (int i = 0; i < g.count; ++i)
      pts[i].Set(g.points[static_cast<std::size_t>(i)].x, g.points[static_cast<std::size_t>(i)].y);
    slot.poly.Set(pts, g.count);
  }
  slot.aligned = !g.circle && isAlignedBox(slot.poly, slot.lo, slot.hi);
  SlotBox& hot = boxes[index];
  hot.body = &b;
  hot.owner = b.id;
  contacts.bind(index, b.object);
  hot.trigger = sh.isTrigger;
  if (g.circle) {
    hot.lo = hot.hi = slot.round.m_p;
    hot.radius = slot.round.m_radius;
    hot.unturned = kCircle;
  } else {
    hot.lo = hot.hi = slot.poly.m_vertices[0];
    for (int i = 1; i < slot.poly.m_count; ++i) {
      hot.lo = b2Min(hot.lo, slot.poly.m_vertices[i]);
      hot.hi = b2Max(hot.hi, slot.poly.m_vertices[i]);
    }
    hot.radius = slot.poly.m_radius;
    hot.unturned = slot.aligned ? kBox : kGeneral;
  }
  look(hot, slot);
  sh.slot_ = index;
  sh.inWorld_ = true;
  ++b.shapesIn;
  bare[static_cast<std::size_t>(b.live)] = 0;
  if (!sh.isTrigger) {
    if (!b.b2) makeHeavy(b);
    ++b.solids;
    b2FixtureDef fd;
    fd.shape = slot.outline();
    fd.friction = sh.friction;
    fd.restitution = sh.bounciness;
    fd.density = 1;  // Rigidbody::applyMass scales the total to the body's mass
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&sh);
    sh.fixture_ = b.b2->CreateFixture(&fd);
  }
  return true;
}

}  // namespace platform
