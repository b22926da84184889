// What the physics world's files share: the body records, the shape slots and the state of the
// world, for physics_world.cpp (the components' entry points, the step's order, the queries),
// body_store.cpp (bodies and shapes entering and leaving the world), box2d_bridge.cpp (what Box2D
// holds, and poses and motion between it and the transforms) and overlap_sweep.cpp (the contacts).
// Internal to platform/physics.
//
// How the work is split. Box2D simulates, and it holds only what it has work for: dynamic bodies and
// bodies with a solid shape, and of those only the solid shapes, since triggers push nothing and
// Box2D would spend most of a step re-inserting fast bullets and scrolling pickups into its
// broadphase. A kinematic or static body with no solid shape (a bullet, a pickup, a hazard, a road
// piece) gives Box2D's solver nothing to do but move it by its velocity, yet it would still be walked
// by every pass Box2D makes over its bodies each step (a cache miss each on a big road) and made and
// unmade in Box2D whenever its pooled object comes and goes. Such a body is the world's own: its pose
// is kept in Body::xf and its velocity in Body::motion, and the step moves it exactly as Box2D's
// integrator would; it goes to Box2D the moment it gains a solid shape or turns dynamic. Contacts
// are the world's own (overlap_sweep.cpp): after the step the shapes' boxes are dealt into strips across x and each
// strip is swept along y, pairs whose boxes meet are tested exactly (axis-aligned boxes and circles
// directly, anything else with Box2D's b2TestOverlap), and the ContactTracker turns the pairs into
// notifications.
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/scene.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape.h"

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
  std::int16_t solids = 0;           // shapes in the world that are solid (Box2D fixtures)
  BodyType type = BodyType::Static;  // its Rigidbody's, read here without a trip to the component
  bool moving = false;               // its Rigidbody has a MovePosition / MoveRotation waiting
  std::uint8_t layer = 0;
  // Ancestors, counted at each step (at most kMaxDepth). Here, so that finding the shapes' boxes
  // reads one line of each body.
  std::int16_t depth = 0;
  // The second line.
  Quat seenRot{};
  Motion motion;              // while Box2D does not hold it
  int live = -1;              // index in State::live while the body is in the world
  std::int16_t shapesIn = 0;  // shapes in the world, solid or not: each enabled, so each hears its object go
  bool queued = false;        // changed while Box2D was locked; handled at the next step
  bool unwatched = false;     // in State::unwatched
  std::uint32_t id = 0;       // its place among all the records made, which no other body shares
  Rigidbody* rigidbody = nullptr;
  // Read only when shapes come and go.
  std::vector<Shape*> shapes;
};
static_assert(offsetof(PhysicsWorld::Body, seenRot) == 64, "the first line holds what every pass reads");
// Deeper hierarchies still work; their bodies below this depth push in the order they were made.
constexpr int kMaxDepth = 0x7fff;

// The walks over the bodies read records and objects scattered in memory, one after another, and
// a miss each would stall them in turn: so each walk asks for the record a few bodies ahead, and for
// the object's transform once that record is in (no effect on what the walk does).
constexpr std::size_t kAhead = 4;
inline void prefetchRecord(const PhysicsWorld::Body& b) {
  __builtin_prefetch(&b);
  __builtin_prefetch(reinterpret_cast<const char*>(&b) + 64);
}
inline void prefetchObject(const PhysicsWorld::Body& b) {
  const char* t = reinterpret_cast<const char*>(&b.object->transform);
  __builtin_prefetch(t);
  __builtin_prefetch(t + 48);
}

// Helpers the files share.
inline Shape* shapeOf(b2Fixture* f) { return reinterpret_cast<Shape*>(f->GetUserData().pointer); }

inline bool related(const SceneObject* a, const SceneObject* b) {
  for (const SceneObject* p = a->parent(); p; p = p->parent())
    if (p == b) return true;
  for (const SceneObject* p = b->parent(); p; p = p->parent())
    if (p == a) return true;
  return false;
}

inline int layerOf(const SceneObject& o) { return (o.layer >= 0 && o.layer < PhysicsWorld::kLayerCount) ? o.layer : 0; }

inline bool boxesMeet(const b2AABB& a, const b2AABB& b) {
  return a.lowerBound.x <= b.upperBound.x && b.lowerBound.x <= a.upperBound.x && a.lowerBound.y <= b.upperBound.y &&
         b.lowerBound.y <= a.upperBound.y;
}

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
  // lines; this is one, aligned to a line so that a look reads and writes one): its box at the last look, as the
  // outline's extent in the world without its skin (a circle's centre) and the skin, or for a turned body Box2D's box
  // and no skin; and what makes that without reading the outline: the extent in body space (a circle's centre, a
  // polygon's corners' bounds) and the outline's skin (the circle's radius, the polygon's). The box
  // is Box2D's to the bit: adding the position to each corner and taking the least is taking the
  // least and adding, since rounding keeps the order.
  struct alignas(64) SlotBox {
    b2AABB core;
    float skin = 0;
    float radius = 0;
    const Body* body = nullptr;  // null while the slot is free
    std::uint32_t owner = 0;     // the body's id
    b2Vec2 lo{0, 0}, hi{0, 0};
    Test unturned = kGeneral;  // the test while the body is not turned
    Test test = kGeneral;      // at the last look
    std::uint8_t layer = 0;    // the body's, at the last look
    bool nested = false;       // the body has a parent, at the last look
    bool trigger = false;
  };
  static_assert(sizeof(SlotBox) == 64);

  // Slots in the world, as the sweep takes them, with a compact copy of what it reads, since a
  // whole Slot (a polygon of 8 points and normals) would take a cache line or more each, and its body
  // another: the box (as in SlotBox), the body's id, the pair rules' part (layer, whether the body
  // has a parent: see pairAllowed), the test, and the strips it covers.
  struct SweepItem {
    b2AABB core;
    float skin;
    std::uint32_t slot;
    std::uint32_t owner;  // the body's id: two shapes of one body never meet
    std::uint8_t strip0, strip1;
    Test test;
    std::uint8_t layer : 5;
    bool nested : 1;
    bool trigger : 1;
    b2AABB box() const {
      b2AABB b;
      b.lowerBound.Set(core.lowerBound.x - skin, core.lowerBound.y - skin);
      b.upperBound.Set(core.upperBound.x + skin, core.upperBound.y + skin);
      return b;
    }
    float bottom() const { return core.lowerBound.y - skin; }
  };
  static_assert(sizeof(SweepItem) == 32, "two to a cache line");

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

  // What each file does with it; each function says why where it is defined.
  // physics_world.cpp: setting up, and delivering the notes after a step.
  explicit State(Scene& s);
  void deliver(std::size_t i);

  // body_store.cpp: bodies and shapes entering and leaving the world.
  Body& recordFor(SceneObject& o);
  void forget(Body& b);
  Body* newBody();
  void releaseSlot(Shape& sh);
  void removeShape(Shape& sh);
  void createBody(Body& b);
  void destroyBody(Body& b);
  bool addShape(Body& b, Shape& sh);

  // box2d_bridge.cpp: what Box2D holds, and poses and motion between it, the light bodies and the
  // transforms.
  static bool needsBox2D(const Body& b) { return b.type == BodyType::Dynamic || b.solids > 0; }
  static void setPose(Body& b, b2Vec2 p, float angle);
  void addToBox2D(Body& b);
  static void startLight(Body& b, const Rigidbody& rb);
  void makeHeavy(Body& b);
  void makeLight(Body& b);
  static void configure(Rigidbody& rb, bool velocity);
  static void configure(Rigidbody& rb, bool velocity, b2Vec2 v, float w);
  void pull(Body& b);
  void pullTransforms();
  void push(Body& b);
  static b2BodyType typeOf(const Body& b);
  static b2Vec2 velocityOf(const Body& b);
  static float spinOf(const Body& b) { return b.b2 ? b.b2->GetAngularVelocity() : b.motion.spin; }
  static void setVelocityOf(Body& b, b2Vec2 v);
  static void setSpinOf(Body& b, float w);
  static void beginMove(Body& b, float inv);
  static void moveLight(Body& b, float h);
  static void endMove(Body& b);
  void simulate(float dt);

  // overlap_sweep.cpp: the overlapping pairs after each step.
  bool overlap(const SweepItem& a, const SweepItem& b) const;
  bool overlap(const Slot& a, const Slot& b) const;
  static void look(SlotBox& h, const Slot& slot);
  void findContacts();
  void sortSweep();
  void dealStrips();

  Scene& scene;
  std::uint32_t masks[kLayerCount];
  Filter filter;  // before the world: Box2D keeps a pointer to it
  b2World world{b2Vec2(0, 0)};
  std::unordered_map<const SceneObject*, Body*> bodies;
  std::vector<std::unique_ptr<Body[]>> bodyBlocks;
  std::vector<Body*> spareBodies;  // in bodyBlocks, not in use; the next one to use last
  std::vector<Body*> live;         // bodies in the world
  std::vector<std::uint8_t> bare;  // beside live: 1 for a body with no shape in the world
  std::vector<Body*> waiting;      // of those, the ones a step moves after Box2D's (see simulate), in order
  std::vector<Body*> carried;      // of those, the ones under another object, in the same order
  std::vector<Slot> slots;         // shapes in the world, by slot number
  std::vector<SlotBox> boxes;      // and what each step reads of them, by slot number
  std::vector<std::uint32_t> freeSlots;
  std::vector<SweepItem> sweep;  // the slots in the world, in slot order
  // The sweep order (sortSweep): bottom in the high half, index in sweep in the low; and its scratch.
  std::vector<std::uint64_t> order, orderSpare;
  std::array<std::uint32_t, 4 * 256> digitCounts{};  // sortSweep's, a byte of the bottom each
  static constexpr std::uint32_t kMaxStrips = 256;
  std::vector<std::uint32_t> strips;  // where each strip starts in `stripped`, and the end
  static_assert(kMaxStrips <= 0x100 && kLayerCount <= 32, "what a SweepItem holds");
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

}  // namespace platform
