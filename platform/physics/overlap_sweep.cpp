// The overlapping shape pairs after each step: boxes from the bodies' poses, a sweep along y in
// strips across x, exact tests for the common shapes, and the pairs handed to the contact tracker.

#include <algorithm>
#include <bit>
#include <iterator>
#include <utility>

#include "platform/physics/world_state.h"

namespace platform {

namespace {

bool unrotated(const b2Transform& x) { return x.q.s == 0.0f && x.q.c == 1.0f; }

// b2TestOverlap counts shapes as touching while their distance, less their skins, is under this.
constexpr float kTouching = 10.0f * b2_epsilon;

// The squared distance from a point to a rectangle (zero inside).
inline float sqrDistance(b2Vec2 p, b2Vec2 lo, b2Vec2 hi) {
  const float dx = std::max({lo.x - p.x, p.x - hi.x, 0.0f});
  const float dy = std::max({lo.y - p.y, p.y - hi.y, 0.0f});
  return dx * dx + dy * dy;
}

}  // namespace

// The common pairs (bullets, coins, cars that do not turn) are tested directly, and to the same
// rule as b2TestOverlap: closer than the polygons' skins plus its tolerance. The sweep's own copy
// serves the shapes of bodies that are not turned; the rest read their outlines and poses, and
// give the same answers for these pairs to the bit.
bool PhysicsWorld::State::overlap(const SweepItem& a, const SweepItem& b) const {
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

bool PhysicsWorld::State::overlap(const Slot& a, const Slot& b) const {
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
void PhysicsWorld::State::look(SlotBox& h, const Slot& slot) {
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

void PhysicsWorld::State::findContacts() {
  // One walk over the slots, in slot order (about the order the shapes and their bodies were made
  // in memory): each box as of now, and the sweep's compact item for it.
  sweep.clear();
  const std::uint32_t n = static_cast<std::uint32_t>(boxes.size());
  for (std::uint32_t i = 0; i < n; ++i) {
    if (i + kAhead < n && boxes[i + kAhead].body) __builtin_prefetch(boxes[i + kAhead].body);
    SlotBox& h = boxes[i];
    if (!h.body) continue;  // free
    look(h, slots[i]);
    sweep.push_back({h.core, h.skin, i, h.owner, 0, 0, h.test, h.layer, h.nested, h.trigger});
  }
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
        if (std::max(a.strip0, b.strip0) != st || a.owner == b.owner || !boxesMeet(boxA, b.box()) ||
            ((masks[a.layer] >> b.layer) & 1u) == 0 ||
            ((a.nested || b.nested) && related(contacts.objectOf(a.slot), contacts.objectOf(b.slot))))
          continue;
        if (!overlap(a, b)) continue;
        contacts.add(a.slot, b.slot, a.trigger || b.trigger);
      }
    }
  }
  contacts.commit();
}

namespace {
// A float's bits as an unsigned number in the float's order (negatives flipped whole, positives
// above them), so that a radix sort of the numbers sorts the floats.
std::uint32_t orderedBits(float f) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
  return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}
}  // namespace

// The order of the sweep items by the bottom of their boxes, ties in slot order: a radix sort of
// (bottom, index), byte by byte over the bottom, with the four bytes counted in one read and a byte
// every item shares (the sign and exponent, mostly) passed over. Its cost follows the item count
// whatever the shapes do: keeping last step's order and mending it costs what the items moved past
// each other, which on roads laid side by side grows with the number of roads at each height.
void PhysicsWorld::State::sortSweep() {
  const std::size_t n = sweep.size();
  order.resize(n);
  orderSpare.resize(n);
  if (n == 0) return;
  digitCounts.fill(0);
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint32_t key = orderedBits(sweep[i].bottom());
    order[i] = (std::uint64_t{key} << 32) | i;
    for (int d = 0; d < 4; ++d) ++digitCounts[d * 256 + ((key >> (8 * d)) & 0xff)];
  }
  for (int d = 0; d < 4; ++d) {
    std::uint32_t* count = &digitCounts[static_cast<std::size_t>(d) * 256];
    const int shift = 32 + 8 * d;
    if (count[(order[0] >> shift) & 0xff] == n) continue;  // one value for all: no change
    std::uint32_t at = 0;
    for (int v = 0; v < 256; ++v) at += std::exchange(count[v], at);
    for (std::uint64_t o : order) orderSpare[count[(o >> shift) & 0xff]++] = o;
    order.swap(orderSpare);
  }
}

// Deals the sweep items into strips across x, each strip in the sweep order: a counting sort by strip.
// Strips are twice the mean box width (a box covers one to three), wider when the shapes spread so
// far that there would be more than kMaxStrips.
void PhysicsWorld::State::dealStrips() {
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
    return static_cast<std::uint8_t>(f < static_cast<float>(count) ? (f > 0 ? static_cast<std::uint32_t>(f) : 0u)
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
  for (std::uint64_t o : order) {
    const SweepItem& item = sweep[static_cast<std::uint32_t>(o)];
    for (std::uint32_t st = item.strip0; st <= item.strip1; ++st) stripped[strips[st]++] = item;
  }
  for (std::size_t st = strips.size() - 1; st > 0; --st) strips[st] = strips[st - 1];  // back to starts
  strips[0] = 0;
}

}  // namespace platform
