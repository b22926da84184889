// The overlapping shape pairs after each step: boxes from the bodies' poses, a sweep along y in
// strips across x, exact tests for the common shapes, and the pairs handed to the contact tracker.

#include <algorithm>
#include <iterator>

#include "platform/physics/world_state.h"

namespace platform {

namespace {

bool unrotated(const b2Transform& x) { return x.q.s == 0.0f && x.q.c == 1.0f; }

// b2TestOverlap counts shapes as touching while their distance, less their skins, is under this.
constexpr float kTouching = 10.0f * b2_epsilon;

// The squared distance from a point to a rectangle (zero inside).
float sqrDistance(b2Vec2 p, b2Vec2 lo, b2Vec2 hi) {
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
void PhysicsWorld::State::sortSweep() {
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
    std::copy_backward(sweep.begin() + static_cast<std::ptrdiff_t>(at), sweep.begin() + static_cast<std::ptrdiff_t>(w),
                       sweep.begin() + static_cast<std::ptrdiff_t>(w + 1));
    sweep[at] = v;
    ++w;
    ++passed;
  }
  if (aside.empty()) return;
  std::sort(aside.begin(), aside.end(), [&](const SweepItem& x, const SweepItem& y) { return bottom(x) < bottom(y); });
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

}  // namespace platform
