// Between the transforms, the light bodies the world moves itself and the bodies Box2D holds: which
// side holds a body, poses in and out each step, and kinematic motion the same on both sides.

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/physics/world_state.h"

namespace platform {

namespace {

b2BodyType toB2(BodyType t) {
  switch (t) {
    case BodyType::Dynamic:
      return b2_dynamicBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      break;
  }
  return b2_staticBody;
}

}  // namespace

// The body's pose, on whichever side holds it. Box2D keeps the angle it is given beside the
// rotation it makes of it; a light body makes the same rotation only when the angle changes.
void PhysicsWorld::State::setPose(Body& b, b2Vec2 p, float angle) {
  if (b.b2) {
    b.b2->SetTransform(p, angle);
    b.xf = b.b2->GetTransform();
    b.angle = b.b2->GetAngle();
    return;
  }
  b.xf.p = p;
  if (std::bit_cast<std::uint32_t>(angle) != std::bit_cast<std::uint32_t>(b.angle)) b.xf.q.Set(angle);
  b.angle = angle;
}

// Box2D's body for `b`, where and as it lies now.
void PhysicsWorld::State::addToBox2D(Body& b) {
  b2BodyDef def;
  def.type = b.rigidbody ? toB2(b.rigidbody->type_) : b2_staticBody;
  def.position = b.xf.p;
  def.angle = b.angle;
  b.b2 = world.CreateBody(&def);
  b.xf = b.b2->GetTransform();
}

// A light body starts with the Rigidbody's velocity, as a Box2D body would (a static one with none).
void PhysicsWorld::State::startLight(Body& b, const Rigidbody& rb) {
  const bool moves = rb.type_ != BodyType::Static;
  b.motion.velocity = moves ? rb.velocity_ : Vec2{};
  b.motion.spin = moves ? rb.angularVelocity_ * kDeg2Rad : 0.0f;
}

// A light body that gained a solid shape or turned dynamic goes to Box2D where it is, moving as it
// was.
void PhysicsWorld::State::makeHeavy(Body& b) {
  addToBox2D(b);
  if (Rigidbody* rb = b.rigidbody) {
    rb->light_ = nullptr;
    rb->body_ = b.b2;
    configure(*rb, true, {b.motion.velocity.x, b.motion.velocity.y}, b.motion.spin);
  }
}

// And back, once nothing is left for Box2D to do with it (it has no fixture by then).
void PhysicsWorld::State::makeLight(Body& b) {
  b.xf = b.b2->GetTransform();
  b.angle = b.b2->GetAngle();
  if (Rigidbody* rb = b.rigidbody) {
    const b2Vec2 v = b.b2->GetLinearVelocity();
    b.motion = {{v.x, v.y}, b.b2->GetAngularVelocity()};
    rb->body_ = nullptr;
    rb->light_ = &b.motion;
  }
  world.DestroyBody(b.b2);
  b.b2 = nullptr;
}

// Brings the Box2D body in line with the Rigidbody's settings; with `velocity` also its motion (a
// body entering the world, or a Rigidbody joining a body that was static).
void PhysicsWorld::State::configure(Rigidbody& rb, bool velocity) {
  configure(rb, velocity, {rb.velocity_.x, rb.velocity_.y}, rb.angularVelocity_ * kDeg2Rad);
}

void PhysicsWorld::State::configure(Rigidbody& rb, bool velocity, b2Vec2 v, float w) {
  b2Body* body = rb.body_;
  if (body->GetType() != toB2(rb.type_)) body->SetType(toB2(rb.type_));
  body->SetGravityScale(rb.gravityScale_);
  body->SetLinearDamping(rb.drag_);
  body->SetAngularDamping(rb.angularDrag_);
  if (body->IsFixedRotation() != rb.freezeRotation_) body->SetFixedRotation(rb.freezeRotation_);
  if (velocity && rb.type_ != BodyType::Static) {
    body->SetLinearVelocity(v);
    body->SetAngularVelocity(w);
  }
  rb.applyMass();
  body->SetAwake(true);
}

// The body takes its transform's pose if the transform has moved since they last exchanged it.
void PhysicsWorld::State::pull(Body& b) {
  // Box2D holds only what it has work for (see world_state.h).
  if (needsBox2D(b) != (b.b2 != nullptr)) b.b2 ? makeLight(b) : makeHeavy(b);
  const Transform& t = b.object->transform;
  const Vec3 p = t.position();
  const Quat q = t.rotation();
  if (p.x != b.seenPos.x || p.y != b.seenPos.y || !(q == b.seenRot)) {
    setPose(b, {p.x, p.y}, q.eulerZ() * kDeg2Rad);
    if (b.b2 && b.b2->GetType() != b2_staticBody) b.b2->SetAwake(true);
    b.seenPos = {p.x, p.y};
    b.seenRot = q;
    b.bodyPos = b.xf.p;
    b.bodyAngle = b.angle;
  }
  const int layer = layerOf(*b.object);
  if (layer != b.layer) {
    b.layer = static_cast<std::uint8_t>(layer);
    if (b.b2)
      for (b2Fixture* f = b.b2->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
  }
  int depth = 0;
  for (const SceneObject* a = b.object->parent(); a && depth < kMaxDepth; a = a->parent()) ++depth;
  b.depth = static_cast<std::int16_t>(depth);
  maxDepth = std::max(maxDepth, depth);
}

void PhysicsWorld::State::pullTransforms() {
  maxDepth = 0;
  for (Body* b : live) pull(*b);
}

// A dynamic or kinematic body hands its simulated pose back to the transform. One whose transform
// an ancestor has just moved adds its own motion to that, so a simulated child under a simulated
// parent moves with both, whatever order they were made in; the step pushes parents first.
void PhysicsWorld::State::push(Body& b) {
  if (typeOf(b) == b2_staticBody) return;
  const b2Vec2 bp = b.xf.p;
  const float ba = b.angle;
  const bool moved = bp.x != b.bodyPos.x || bp.y != b.bodyPos.y;
  const bool turned = ba != b.bodyAngle;
  if (!moved && !turned) return;
  Transform& t = b.object->transform;
  if (moved) {
    const Vec3 now = t.position();
    const bool carried = now.x != b.seenPos.x || now.y != b.seenPos.y;
    const Vec2 to = carried ? Vec2{now.x + (bp.x - b.bodyPos.x), now.y + (bp.y - b.bodyPos.y)} : Vec2{bp.x, bp.y};
    t.setPosition({to.x, to.y, now.z});
  }
  if (turned) {
    const Quat now = t.rotation();
    const bool carried = !(now == b.seenRot);
    const float to = carried ? now.eulerZ() + (ba - b.bodyAngle) * kRad2Deg : ba * kRad2Deg;
    t.setRotation(Quat::fromEulerZ(to));
  }
  b.bodyPos = bp;
  b.bodyAngle = ba;
  const Vec3 p = t.position();
  b.seenPos = {p.x, p.y};
  b.seenRot = t.rotation();
}

// The body's kind and motion, from whichever side keeps them; a light body moves only if it has a
// kinematic Rigidbody.
b2BodyType PhysicsWorld::State::typeOf(const Body& b) {
  if (b.b2) return b.b2->GetType();
  return toB2(b.type);
}

b2Vec2 PhysicsWorld::State::velocityOf(const Body& b) {
  if (b.b2) return b.b2->GetLinearVelocity();
  return {b.motion.velocity.x, b.motion.velocity.y};
}

void PhysicsWorld::State::setVelocityOf(Body& b, b2Vec2 v) {
  if (b.b2)
    b.b2->SetLinearVelocity(v);
  else
    b.motion.velocity = {v.x, v.y};
}

void PhysicsWorld::State::setSpinOf(Body& b, float w) {
  if (b.b2)
    b.b2->SetAngularVelocity(w);
  else
    b.motion.spin = w;
}

// Kinematic MovePosition / MoveRotation: the velocity that arrives there in one step.
void PhysicsWorld::State::beginMove(Body& b, float inv) {
  if (!b.moving) return;
  Rigidbody* rb = b.rigidbody;
  if (!rb || !(rb->moving_ || rb->turning_) || typeOf(b) != b2_kinematicBody) return;
  const b2Vec2 v = velocityOf(b);
  rb->keptVelocity_ = {v.x, v.y};
  rb->keptSpin_ = spinOf(b);
  if (rb->moving_) setVelocityOf(b, inv * (b2Vec2(rb->moveTarget_.x, rb->moveTarget_.y) - b.xf.p));
  if (rb->turning_) {
    const float turn = std::remainder(rb->turnTarget_ * kDeg2Rad - b.angle, 2.0f * kPi);
    setSpinOf(b, inv * turn);
  }
}

// A light kinematic body moves as Box2D's island solver would move it: the same limits per step
// (which also clip the velocity kept), then the same sums, so a body moves alike whether or not it
// has a solid shape.
void PhysicsWorld::State::moveLight(Body& b, float h) {
  if (b.b2 || b.type != BodyType::Kinematic) return;
  b2Vec2 v{b.motion.velocity.x, b.motion.velocity.y};
  float w = b.motion.spin;
  if (v.x == 0 && v.y == 0 && w == 0) return;
  const b2Vec2 translation = h * v;
  if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
    v *= b2_maxTranslation / translation.Length();
    b.motion.velocity = {v.x, v.y};
  }
  const float rotation = h * w;
  if (rotation * rotation > b2_maxRotationSquared) {
    w *= b2_maxRotation / b2Abs(rotation);
    b.motion.spin = w;
  }
  // A kinematic body's centre of mass is its origin.
  b2Vec2 c = b.xf.p;
  c += h * v;
  setPose(b, c, b.angle + h * w);
}

void PhysicsWorld::State::endMove(Body& b) {
  if (!b.moving) return;
  b.moving = false;
  Rigidbody* rb = b.rigidbody;
  if (!rb || !(rb->moving_ || rb->turning_)) return;
  if (typeOf(b) == b2_kinematicBody) {
    // Land exactly where asked; integration leaves rounding behind.
    const b2Vec2 p = rb->moving_ ? b2Vec2(rb->moveTarget_.x, rb->moveTarget_.y) : b.xf.p;
    const float a = rb->turning_ ? rb->turnTarget_ * kDeg2Rad : b.angle;
    setPose(b, p, a);
    setVelocityOf(b, {rb->keptVelocity_.x, rb->keptVelocity_.y});
    setSpinOf(b, rb->keptSpin_);
  }
  rb->moving_ = rb->turning_ = false;
}

// Transforms in, Box2D, poses out, in as few walks over the bodies as the order allows: what is
// done to one body never reads another, except that parents push before their children. The
// order of the pulls is Box2D's order of moved proxies, and so of new contacts: it is kept.
//
// Most bodies on a busy road are the world's own and have nothing above or below them (bullets,
// coins): Box2D's step neither reads nor moves them, and their push changes no other body's
// transform, so they move and push straight after their pull, while their records and objects
// are still in the cache, instead of in a second walk after the step. The rest wait for it.
void PhysicsWorld::State::simulate(float dt) {
  const float inv = dt > 0 ? 1.0f / dt : 0.0f;
  maxDepth = 0;
  waiting.clear();
  const std::size_t n = live.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + 2 * kAhead < n) prefetchRecord(*live[i + 2 * kAhead]);
    if (i + kAhead < n) prefetchObject(*live[i + kAhead]);
    Body* b = live[i];
    pull(*b);
    beginMove(*b, inv);
    if (b->b2 || b->depth > 0 || b->object->transform.childCount() > 0) {
      waiting.push_back(b);
      continue;
    }
    if (dt > 0) moveLight(*b, dt);
    endMove(*b);
    push(*b);
  }
  world.Step(dt, kVelocityIterations, kPositionIterations);
  carried.clear();
  for (std::size_t i = 0; i < waiting.size(); ++i) {
    if (i + 2 * kAhead < waiting.size()) prefetchRecord(*waiting[i + 2 * kAhead]);
    if (i + kAhead < waiting.size()) prefetchObject(*waiting[i + kAhead]);
    Body* b = waiting[i];
    if (b->b2) {
      b->xf = b->b2->GetTransform();
      b->angle = b->b2->GetAngle();
    } else if (dt > 0) {
      moveLight(*b, dt);
    }
    endMove(*b);
    if (b->depth == 0)
      push(*b);
    else
      carried.push_back(b);
  }
  for (int level = 1; level <= maxDepth; ++level)
    for (Body* b : carried)
      if (b->depth == level) push(*b);
  // Bodies under the ones that just moved follow before contacts are looked for.
  for (Body* b : carried) pull(*b);
}

}  // namespace platform
