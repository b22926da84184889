#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <unordered_map>

#include "platform/core/scene.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape.h"

// How the work is split. Box2D simulates, and it holds only what it has work for: dynamic bodies and
// bodies with a solid shape, and of those only the solid shapes, since triggers push nothing and
// Box2D would spend most of a step re-inserting fast bullets and scrolling pickups into its
// broadphase. A kinematic or static body with no solid shape (a bullet, a pickup, a hazard, a road
// piece) gives Box2D's solver nothing to do but move it by its velocity, yet it would still be walked
// by every pass Box2D makes over its bodies each step (a cache miss each on a big road) and made and
// unmade in Box2D whenever its pooled object comes and goes. Such a body is the world's own: its pose
// is kept in Body::xf and its velocity in Body::motion, and the step moves it exactly as Box2D's
// integrator would; it goes to Box2D the moment it gains a solid shape or turns dynamic. Contacts
// are this file's own: after the step the shapes' boxes are dealt into strips across x and each
// strip is swept along y, pairs whose boxes meet are tested exactly (axis-aligned boxes and circles
// directly, anything else with Box2D's b2TestOverlap), and the ContactTracker turns the pairs into
// notifications.

namespace platform {

// Laid out for the step, which reads every body in the world several times: what it reads of each
// is in the first two cache lines, and bodies are made side by side in blocks (State::newBody), so
// that a road of thousands stays in the nearer caches from one pass to the next.
struct alignas(64) PhysicsWorld::Body {
  SceneObject* object = nullptr;
  b2Body* b2 = nullptr;  // while Box2D holds the body (see the top of the file)
  // Its pose now, for every body in the world: Box2D's own copied after each change there, or the
  // only one for a body Box2D does not hold.
  b2Transform xf;
  float angle = 0;  // radians, as Box2D keeps it beside xf
  // The pose last exchanged with the transform, in each side's own terms, so that a step copies a
  // pose only when that side really moved it (no drift from round trips through the parent).
  float bodyAngle = 0;  // radians
  b2Vec2 bodyPos{0, 0};
  Vec2 seenPos{};
  std::int16_t shapesIn = 0;         // shapes in the world, solid or not: each enabled, so each hears its object go
  std::int16_t solids = 0;           // of which solid (Box2D fixtures)
  BodyType type = BodyType::Static;  // its Rigidbody's, read here without a trip to the component
  bool moving = false;               // its Rigidbody has a MovePosition / MoveRotation waiting
  std::uint8_t layer = 0;
  bool queued = false;  // changed while Box2D was locked; handled at the next step
  // The second line.
  Quat seenRot{};
  Motion motion;           // while Box2D does not hold it
  int live = -1;           // index in State::live while the body is in the world
  int depth = 0;           // ancestors, counted at each step
  bool unwatched = false;  // in State::unwatched
  Rigidbody* rigidbody = nullptr;
  // Read only when shapes come and go.
  std::vector<Shape*> shapes;
};
static_assert(offsetof(PhysicsWorld::Body, seenRot) == 64, "the first line holds what every pass reads");

namespace {

Shape* shapeOf(b2Fixture* f) { return reinterpret_cast<Shape*>(f->GetUserData().pointer); }

bool related(const SceneObject* a, const SceneObject* b) {
  for (const SceneObject* p = a->parent(); p; p = p->parent())
    if (p == b) return true;
  for (const SceneObject* p = b->parent(); p; p = p->parent())
    if (p == a) return true;
  return false;
}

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

int layerOf(const SceneObject& o) { return (o.layer >= 0 && o.layer < PhysicsWorld::kLayerCount) ? o.layer : 0; }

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

bool boxesMeet(const b2AABB& a, const b2AABB& b) {
  return a.lowerBound.x <= b.upperBound.x && b.lowerBound.x <= a.upperBound.x && a.lowerBound.y <= b.upperBound.y &&
         b.lowerBound.y <= a.upperBound.y;
}

bool unrotated(const b2Transform& x) { return x.q.s == 0.0f && x.q.c == 1.0f; }

// b2TestOverlap counts shapes as touching while their distance, less their skins, is under this.
constexpr float kTouching = 10.0f * b2_epsilon;

// The squared distance from a point to a rectangle (zero inside).
float sqrDistance(b2Vec2 p, b2Vec2 lo, b2Vec2 hi) {
  const float dx = std::max({lo.x - p.x, p.x - hi.x, 0.0f});
  const float dy = std::max({lo.y - p.y, p.y - hi.y, 0.0f});
  return dx * dx + dy * dy;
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

struct PhysicsWorld::State {
  // A shape in the world: its outline in body space, for the exact tests.
  struct Slot {
    Shape* shape = nullptr;  // null while free
    Body* body = nullptr;
    bool circle = false;
    bool trigger = false;
    bool aligned = false;  // a polygon that is an axis-aligned rectangle in body space, lo..hi
    b2Vec2 lo{0, 0}, hi{0, 0};
    b2CircleShape round;
    b2PolygonShape poly;
    const b2Shape* outline() const { return circle ? static_cast<const b2Shape*>(&round) : &poly; }
  };
  // How a pair may be tested without the outlines: a circle or an axis-aligned box on a body that is
  // not turned, or anything else (b2TestOverlap, unless both are circles).
  enum Test : std::uint8_t { kCircle, kBox, kGeneral };
  // What each step reads of every slot, apart from the outline (a Slot with its polygon is four cache
  // lines; this is under one): its box at the last look, as the outline's extent in the world
  // without its skin (a circle's centre) and the skin, or for a turned body Box2D's box and no skin;
  // and what makes that without reading the outline: the extent in body space (a circle's centre, a
  // polygon's corners' bounds) and the outline's skin (the circle's radius, the polygon's). The box
  // is Box2D's to the bit: adding the position to each corner and taking the least is taking the
  // least and adding, since rounding keeps the order.
  struct SlotBox {
    b2AABB core;
    float skin = 0;
    float radius = 0;
    const Body* body = nullptr;  // null while the slot is free
    SceneObject* object = nullptr;
    b2Vec2 lo{0, 0}, hi{0, 0};
    Test unturned = kGeneral;  // the test while the body is not turned
    Test test = kGeneral;      // at the last look
    std::uint8_t layer = 0;    // the body's, at the last look
    bool nested = false;       // the body has a parent, at the last look
    bool trigger = false;
    bool listed = false;  // in the sweep list (a slot freed and taken again stays listed once)
  };

  // Slots in the world (and some just freed), by the bottom of their boxes, with a compact copy of
  // what the sweep reads, since a whole Slot (a polygon of 8 points and normals) would take a cache
  // line or more each, and its body another: the box (as in SlotBox), the object, the pair rules'
  // part (layer, whether the body has a parent: see pairAllowed), the test, and the strips it covers.
  struct SweepItem {
    b2AABB core;
    float skin;
    std::uint32_t slot;
    SceneObject* object;
    std::uint16_t strip0, strip1;
    std::uint8_t layer;
    Test test;
    bool nested, trigger;
    b2AABB box() const {
      b2AABB b;
      b.lowerBound.Set(core.lowerBound.x - skin, core.lowerBound.y - skin);
      b.upperBound.Set(core.upperBound.x + skin, core.upperBound.y + skin);
      return b;
    }
    float bottom() const { return core.lowerBound.y - skin; }
  };

  explicit State(Scene& s) : scene(s) {
    std::fill(std::begin(masks), std::end(masks), kAllLayers);
    filter.state = this;
    world.SetContactFilter(&filter);
    // Sleeping saves little with the game's few dynamic bodies, and a sleeping body would not notice
    // a static one moved onto it by its transform.
    world.SetAllowSleeping(false);
    live.reserve(512);
    bare.reserve(512);
    carried.reserve(256);
    slots.reserve(1024);
    boxes.reserve(1024);
    freeSlots.reserve(1024);
    unwatched.reserve(64);
    sweep.reserve(1024);
    aside.reserve(256);
    strips.reserve(kMaxStrips + 1);
    stripped.reserve(2048);
    contacts.reserve(2048, 1024);
    contacts.watch(scene);
  }

  bool pairAllowed(const Body& a, const Body& b) const {
    return ((masks[a.layer] >> b.layer) & 1u) != 0 && !related(a.object, b.object);
  }

  // Box2D asks this before it lets two solids touch: the layer matrix and the family rule.
  struct Filter final : b2ContactFilter {
    State* state = nullptr;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
      return state->pairAllowed(*shapeOf(a)->record_, *shapeOf(b)->record_);
    }
  };

  Body& recordFor(SceneObject& o) {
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
  void forget(Body& b) {
    const SceneObject* o = b.object;
    contacts.forgetObject(o);
    if (b.rigidbody || !b.shapes.empty() || b.live >= 0) return;
    queued.erase(std::remove(queued.begin(), queued.end(), &b), queued.end());
    unwatched.erase(std::remove(unwatched.begin(), unwatched.end(), &b), unwatched.end());
    bodies.erase(o);
    b = Body{};
    spareBodies.push_back(&b);
  }

  // Bodies come from blocks, side by side in the order they are made (about the order the scene
  // made its objects), and go back to be reused.
  Body* newBody() {
    if (spareBodies.empty()) {
      constexpr std::size_t kBlock = 256;
      bodyBlocks.push_back(std::make_unique<Body[]>(kBlock));
      for (std::size_t i = kBlock; i-- > 0;) spareBodies.push_back(&bodyBlocks.back()[i]);
    }
    Body* b = spareBodies.back();
    spareBodies.pop_back();
    return b;
  }

  // The shape leaves the world: its contacts end now (exit to both sides) and its slot is free. The
  // caller destroys the fixture, or the body that holds it.
  void releaseSlot(Shape& sh) {
    contacts.removeShape(sh.slot_);
    slots[sh.slot_].shape = nullptr;
    boxes[sh.slot_].body = nullptr;
    freeSlots.push_back(sh.slot_);
    sh.inWorld_ = false;
    Body& b = *slots[sh.slot_].body;
    if (--b.shapesIn == 0 && b.live >= 0) bare[static_cast<std::size_t>(b.live)] = 1;
    sh.fixture_ = nullptr;
  }

  void removeShape(Shape& sh) {
    if (sh.fixture_) {
      sh.fixture_->GetBody()->DestroyFixture(sh.fixture_);
      --slots[sh.slot_].body->solids;
    }
    releaseSlot(sh);
  }

  static bool needsBox2D(const Body& b) { return b.type == BodyType::Dynamic || b.solids > 0; }

  // The body's pose, on whichever side holds it. Box2D keeps the angle it is given beside the
  // rotation it makes of it; a light body makes the same rotation only when the angle changes.
  static void setPose(Body& b, b2Vec2 p, float angle) {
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

  void createBody(Body& b) {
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

  // Box2D's body for `b`, where and as it lies now.
  void addToBox2D(Body& b) {
    b2BodyDef def;
    def.type = b.rigidbody ? toB2(b.rigidbody->type_) : b2_staticBody;
    def.position = b.xf.p;
    def.angle = b.angle;
    b.b2 = world.CreateBody(&def);
    b.xf = b.b2->GetTransform();
  }

  // A light body starts with the Rigidbody's velocity, as a Box2D body would (a static one with none).
  static void startLight(Body& b, const Rigidbody& rb) {
    const bool moves = rb.type_ != BodyType::Static;
    b.motion.velocity = moves ? rb.velocity_ : Vec2{};
    b.motion.spin = moves ? rb.angularVelocity_ * kDeg2Rad : 0.0f;
  }

  // A light body that gained a solid shape or turned dynamic goes to Box2D where it is, moving as it
  // was.
  void makeHeavy(Body& b) {
    addToBox2D(b);
    if (Rigidbody* rb = b.rigidbody) {
      rb->light_ = nullptr;
      rb->body_ = b.b2;
      configure(*rb, true, {b.motion.velocity.x, b.motion.velocity.y}, b.motion.spin);
    }
  }

  // And back, once nothing is left for Box2D to do with it (it has no fixture by then).
  void makeLight(Body& b) {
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

  // Out of the world: its contacts end now, and the Rigidbody remembers how it was moving.
  void destroyBody(Body& b) {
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
  bool addShape(Body& b, Shape& sh) {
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
    hot.object = b.object;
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
    if (!hot.listed) {
      hot.listed = true;
      sweep.emplace_back();
      sweep.back().slot = index;  // filled in by the next step
    }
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

  // Brings the Box2D body in line with the Rigidbody's settings; with `velocity` also its motion (a
  // body entering the world, or a Rigidbody joining a body that was static).
  static void configure(Rigidbody& rb, bool velocity) {
    configure(rb, velocity, {rb.velocity_.x, rb.velocity_.y}, rb.angularVelocity_ * kDeg2Rad);
  }
  static void configure(Rigidbody& rb, bool velocity, b2Vec2 v, float w) {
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
  void pull(Body& b) {
    // Box2D holds only what it has work for (see the top of the file).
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
    for (const SceneObject* a = b.object->parent(); a; a = a->parent()) ++depth;
    b.depth = depth;
    maxDepth = std::max(maxDepth, depth);
  }

  void pullTransforms() {
    maxDepth = 0;
    for (Body* b : live) pull(*b);
  }

  // A dynamic or kinematic body hands its simulated pose back to the transform. One whose transform
  // an ancestor has just moved adds its own motion to that, so a simulated child under a simulated
  // parent moves with both, whatever order they were made in; the step pushes parents first.
  void push(Body& b) {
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
  static b2BodyType typeOf(const Body& b) {
    if (b.b2) return b.b2->GetType();
    return toB2(b.type);
  }
  static b2Vec2 velocityOf(const Body& b) {
    if (b.b2) return b.b2->GetLinearVelocity();
    return {b.motion.velocity.x, b.motion.velocity.y};
  }
  static float spinOf(const Body& b) { return b.b2 ? b.b2->GetAngularVelocity() : b.motion.spin; }
  static void setVelocityOf(Body& b, b2Vec2 v) {
    if (b.b2)
      b.b2->SetLinearVelocity(v);
    else
      b.motion.velocity = {v.x, v.y};
  }
  static void setSpinOf(Body& b, float w) {
    if (b.b2)
      b.b2->SetAngularVelocity(w);
    else
      b.motion.spin = w;
  }

  // Kinematic MovePosition / MoveRotation: the velocity that arrives there in one step.
  static void beginMove(Body& b, float inv) {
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
  static void moveLight(Body& b, float h) {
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

  static void endMove(Body& b) {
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
  void simulate(float dt) {
    const float inv = dt > 0 ? 1.0f / dt : 0.0f;
    maxDepth = 0;
    for (Body* b : live) {
      pull(*b);
      beginMove(*b, inv);
    }
    world.Step(dt, kVelocityIterations, kPositionIterations);
    carried.clear();
    for (Body* b : live) {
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

  // The common pairs (bullets, coins, cars that do not turn) are tested directly, and to the same
  // rule as b2TestOverlap: closer than the polygons' skins plus its tolerance. The sweep's own copy
  // serves the shapes of bodies that are not turned; the rest read their outlines and poses, and
  // give the same answers for these pairs to the bit.
  bool overlap(const SweepItem& a, const SweepItem& b) const {
    if (a.test == kCircle && b.test == kCircle) {
      const b2Vec2 d = a.core.lowerBound - b.core.lowerBound;
      const float r = a.skin + b.skin;
      return b2Dot(d, d) < r * r;
    }
    if (a.test == kBox && b.test == kBox) {
      const b2AABB &p = a.core, &q = b.core;
      const float gx = std::max({p.lowerBound.x - q.upperBound.x, q.lowerBound.x - p.upperBound.x, 0.0f});
      const float gy = std::max({p.lowerBound.y - q.upperBound.y, q.lowerBound.y - p.upperBound.y, 0.0f});
      const float reach = 2 * b2_polygonRadius + kTouching;
      return gx * gx + gy * gy < reach * reach;
    }
    if ((a.test == kCircle && b.test == kBox) || (a.test == kBox && b.test == kCircle)) {
      const SweepItem& round = a.test == kCircle ? a : b;
      const SweepItem& box = a.test == kCircle ? b : a;
      const float reach = round.skin + b2_polygonRadius + kTouching;
      return sqrDistance(round.core.lowerBound, box.core.lowerBound, box.core.upperBound) < reach * reach;
    }
    return overlap(slots[a.slot], slots[b.slot]);
  }

  bool overlap(const Slot& a, const Slot& b) const {
    const b2Transform& xa = a.body->xf;
    const b2Transform& xb = b.body->xf;
    if (a.circle && b.circle) {
      const b2Vec2 d = b2Mul(xa, a.round.m_p) - b2Mul(xb, b.round.m_p);
      const float r = a.round.m_radius + b.round.m_radius;
      return b2Dot(d, d) < r * r;
    }
    const bool boxA = a.aligned && unrotated(xa), boxB = b.aligned && unrotated(xb);
    if (boxA && boxB) {
      const float gx = std::max({(xa.p.x + a.lo.x) - (xb.p.x + b.hi.x), (xb.p.x + b.lo.x) - (xa.p.x + a.hi.x), 0.0f});
      const float gy = std::max({(xa.p.y + a.lo.y) - (xb.p.y + b.hi.y), (xb.p.y + b.lo.y) - (xa.p.y + a.hi.y), 0.0f});
      const float reach = 2 * b2_polygonRadius + kTouching;
      return gx * gx + gy * gy < reach * reach;
    }
    if ((a.circle && boxB) || (b.circle && boxA)) {
      const Slot& round = a.circle ? a : b;
      const Slot& box = a.circle ? b : a;
      const b2Transform& xr = a.circle ? xa : xb;
      const b2Transform& xbox = a.circle ? xb : xa;
      const float reach = round.round.m_radius + b2_polygonRadius + kTouching;
      return sqrDistance(b2Mul(xr, round.round.m_p), xbox.p + box.lo, xbox.p + box.hi) < reach * reach;
    }
    return b2TestOverlap(a.outline(), 0, b.outline(), 0, xa, xb);
  }

  // The slot's box as its body now stands, and what the sweep needs of its body.
  static void look(SlotBox& h, const Slot& slot) {
    const Body& b = *h.body;
    const b2Transform& x = b.xf;
    h.layer = b.layer;
    h.nested = b.depth > 0;
    if (unrotated(x)) {
      h.core.lowerBound.Set(x.p.x + h.lo.x, x.p.y + h.lo.y);
      h.core.upperBound.Set(x.p.x + h.hi.x, x.p.y + h.hi.y);
      h.skin = h.radius;
      h.test = h.unturned;
    } else {
      slot.outline()->ComputeAABB(&h.core, x, 0);
      h.skin = 0;
      h.test = kGeneral;
    }
  }

  void findContacts() {
    // Boxes as of now, then the sweep order by their bottom edge (sortSweep), on compact items.
    // The boxes are computed in slot order, which is about the order the shapes and their bodies
    // were made in memory; in sweep order every body would be a fresh cache miss.
    for (std::size_t i = 0; i < boxes.size(); ++i)
      if (boxes[i].body) look(boxes[i], slots[i]);
    std::size_t w = 0;
    for (const SweepItem& item : sweep) {
      SlotBox& h = boxes[item.slot];
      if (!h.body) {  // left the world
        h.listed = false;
        continue;
      }
      sweep[w++] = {h.core, h.skin, item.slot, h.object, 0, 0, h.layer, h.test, h.nested, h.trigger};
    }
    sweep.resize(w);
    sortSweep();
    dealStrips();

    // Each strip is swept along y on its own. A pair whose boxes share several strips is looked at
    // only in the first of them.
    contacts.begin();
    for (std::uint32_t st = 0; st + 1 < strips.size(); ++st) {
      const std::uint32_t end = strips[st + 1];
      for (std::uint32_t i = strips[st]; i < end; ++i) {
        const SweepItem& a = stripped[i];
        const b2AABB boxA = a.box();
        for (std::uint32_t j = i + 1; j < end; ++j) {
          const SweepItem& b = stripped[j];
          if (b.bottom() > boxA.upperBound.y) break;
          if (std::max(a.strip0, b.strip0) != st || a.object == b.object || !boxesMeet(boxA, b.box()) ||
              ((masks[a.layer] >> b.layer) & 1u) == 0 || ((a.nested || b.nested) && related(a.object, b.object)))
            continue;
          if (!overlap(a, b)) continue;
          contacts.add(a.slot, a.object, b.slot, b.object, a.trigger || b.trigger);
        }
      }
    }
    contacts.commit();
  }

  // Puts the sweep list in order by the bottom of the boxes. From the last step it is nearly so: most
  // shapes moved a little past some neighbours (a bullet overtaking cars; on a road laid side by side
  // with others, past theirs too), and a few jumped (a bullet back from its pool, a car or coin
  // wrapping round the road). An insertion sort would carry each jumper across every box between
  // where it was and where it lands, which on a wide road is every road's boxes at those heights. So
  // one pass keeps a run in order, inserting what belongs among its last few dozen items, and sets
  // aside a jumper: an item that fell further below, or the run's last item once it has been passed
  // by that many in a row (it rose far above its neighbours). The few set aside are sorted on their
  // own and merged back from the end.
  void sortSweep() {
    constexpr std::size_t kNear = 64;
    auto bottom = [](const SweepItem& item) { return item.bottom(); };
    aside.clear();
    std::size_t w = 0;
    std::size_t passed = 0;  // items inserted before the run's last one since it became last
    for (std::size_t i = 0; i < sweep.size(); ++i) {
      const SweepItem v = sweep[i];
      const float y = bottom(v);
      if (w > 0 && bottom(sweep[w - 1]) > y && passed == kNear) {
        aside.push_back(sweep[--w]);
        passed = 0;
      }
      if (w == 0 || bottom(sweep[w - 1]) <= y) {
        sweep[w++] = v;
        passed = 0;
        continue;
      }
      const std::size_t stop = w > kNear ? w - kNear : 0;
      std::size_t at = w - 1;
      while (at > stop && bottom(sweep[at - 1]) > y) --at;
      if (at > 0 && bottom(sweep[at - 1]) > y) {
        aside.push_back(v);
        continue;
      }
      std::copy_backward(sweep.begin() + static_cast<std::ptrdiff_t>(at),
                         sweep.begin() + static_cast<std::ptrdiff_t>(w),
                         sweep.begin() + static_cast<std::ptrdiff_t>(w + 1));
      sweep[at] = v;
      ++w;
      ++passed;
    }
    if (aside.empty()) return;
    std::sort(aside.begin(), aside.end(),
              [&](const SweepItem& x, const SweepItem& y) { return bottom(x) < bottom(y); });
    std::size_t out = sweep.size(), k = aside.size();
    while (k > 0) {
      if (w > 0 && bottom(sweep[w - 1]) > bottom(aside[k - 1]))
        sweep[--out] = sweep[--w];
      else
        sweep[--out] = aside[--k];
    }
  }

  // Deals the sweep list into strips across x, keeping its order in each: a counting sort by strip.
  // Strips are twice the mean box width (a box covers one to three), wider when the shapes spread so
  // far that there would be more than kMaxStrips.
  void dealStrips() {
    strips.assign(1, 0);
    stripped.clear();
    if (sweep.empty()) return;
    float left = sweep[0].box().lowerBound.x, right = sweep[0].box().upperBound.x, widths = 0;
    for (const SweepItem& item : sweep) {
      const b2AABB box = item.box();
      left = std::min(left, box.lowerBound.x);
      right = std::max(right, box.upperBound.x);
      widths += box.upperBound.x - box.lowerBound.x;
    }
    const float span = right - left;
    const float width = std::max({2 * widths / static_cast<float>(sweep.size()), span / kMaxStrips, 1e-3f});
    const float fit = span / width;  // NaN or infinite with broken positions: one wide strip then
    const std::uint32_t count = fit < kMaxStrips - 1 ? static_cast<std::uint32_t>(fit) + 1 : kMaxStrips;
    auto stripAt = [&](float x) {
      const float f = (x - left) / width;
      return static_cast<std::uint16_t>(f < static_cast<float>(count) ? (f > 0 ? static_cast<std::uint32_t>(f) : 0u)
                                                                      : count - 1);
    };
    strips.assign(std::size_t{count} + 1, 0);
    for (SweepItem& item : sweep) {
      const b2AABB box = item.box();
      item.strip0 = stripAt(box.lowerBound.x);
      item.strip1 = std::max(item.strip0, stripAt(box.upperBound.x));
      for (std::uint32_t st = item.strip0; st <= item.strip1; ++st) ++strips[st + 1];
    }
    for (std::size_t st = 1; st < strips.size(); ++st) strips[st] += strips[st - 1];
    // Cleared above, so grow by doubling here: resize alone would fit the size exactly, and a count
    // creeping up by a few would allocate on every step.
    if (strips.back() > stripped.capacity())
      stripped.reserve(std::max<std::size_t>(strips.back(), 2 * stripped.capacity()));
    stripped.resize(strips.back());
    for (const SweepItem& item : sweep)
      for (std::uint32_t st = item.strip0; st <= item.strip1; ++st) stripped[strips[st]++] = item;
    for (std::size_t st = strips.size() - 1; st > 0; --st) strips[st] = strips[st - 1];  // back to starts
    strips[0] = 0;
  }

  void deliver(std::size_t i) {
    // Handlers may add components to the objects they are told about: build them (onCreate) before
    // the next note, so no hook ever reaches a component that was not created.
    scene.flush();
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

  Scene& scene;
  std::uint32_t masks[kLayerCount];
  Filter filter;  // before the world: Box2D keeps a pointer to it
  b2World world{b2Vec2(0, 0)};
  std::unordered_map<const SceneObject*, Body*> bodies;
  std::vector<std::unique_ptr<Body[]>> bodyBlocks;
  std::vector<Body*> spareBodies;  // in bodyBlocks, not in use; the next one to use last
  std::vector<Body*> live;         // bodies in the world
  std::vector<std::uint8_t> bare;  // beside live: 1 for a body with no shape in the world
  std::vector<Body*> carried;      // of those, the ones under another object, in the same order
  std::vector<Slot> slots;         // shapes in the world, by slot number
  std::vector<SlotBox> boxes;      // and what each step reads of them, by slot number
  std::vector<std::uint32_t> freeSlots;
  std::vector<SweepItem> sweep;
  std::vector<SweepItem> aside;  // sortSweep's items out of order
  static constexpr std::uint32_t kMaxStrips = 256;
  std::vector<std::uint32_t> strips;  // where each strip starts in `stripped`, and the end
  static_assert(kMaxStrips <= 0xffff && kLayerCount <= 0xff);
  std::vector<SweepItem> stripped;  // the sweep list dealt into strips, each in sweep order
  std::vector<Body*> queued;
  // Out of the world because their object went inactive while no enabled physics component was
  // there to say so (a disabled Rigidbody and no shapes): nothing will say when it comes back either,
  // so each step looks.
  std::vector<Body*> unwatched;
  ContactTracker contacts;
  int maxDepth = 0;
  bool stepping = false;
};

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
