/*
 * Converts between local and world poses by recursing through the parent chain, with the root's
 * local values serving as world values. Setters of world values convert through the parent and
 * store only the local result, so a parent that moves later carries its children along. Sibling
 * order is edited in the parent's own child list, while a change of parent goes through the scene,
 * which calls back to settle the pose.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/scene.h"

namespace platform {

// An empty path returns this transform. At each level the first child with the name is taken with
// no backtracking, so "A/B" fails if the first of two children named A has no B.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->object().name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::setPosition(Vec3 world) { localPosition = parent_ ? parent_->InverseTransformPoint(world) : world; }

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::setRotation(Quat world) { localRotation = parent_ ? parent_->rotation().inverse() * world : world; }

Vec3 Transform::lossyScale() const { return parent_ ? Vec3::scale(parent_->lossyScale(), localScale) : localScale; }

void Transform::setUp(Vec3 dir) {
  if (dir.x == 0 && dir.y == 0) return;
  // The angle is measured from +y, counterclockwise: dir (1, 0) gives atan2(-1, 0) = -90 degrees,
  // which turns up to +x.
  float deg = std::atan2(-dir.x, dir.y) * kRad2Deg;
  setRotation(Quat::fromEulerZ(deg));
}

void Transform::Translate(Vec3 delta, Space relativeTo) {
  Vec3 worldDelta = relativeTo == Space::Self ? rotation().rotate(delta) : delta;
  setPosition(position() + worldDelta);
}

void Transform::Rotate(float degreesZ, Space relativeTo) {
  Quat r = Quat::fromEulerZ(degreesZ);
  if (relativeTo == Space::Self)
    localRotation = localRotation * r;
  else
    setRotation(r * rotation());
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  // Scale, then rotate, then move: with scale 2, a turn of 90 degrees and localPosition (5, 0, 0),
  // the point (1, 0, 0) becomes (2, 0, 0), (0, 2, 0), then (5, 2, 0).
  Vec3 p = localRotation.rotate(Vec3::scale(local, localScale)) + localPosition;
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, outermost parent first. An axis with zero scale has no
// inverse and yields 0.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = localRotation.inverse().rotate(p - localPosition);
  auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {safeDiv(p.x, localScale.x), safeDiv(p.y, localScale.y), safeDiv(p.z, localScale.z)};
}

// A transform counts as its own child here, which lets SetParent refuse itself as well as its
// descendants.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  v.erase(std::find(v.begin(), v.end(), this));
  // The index counts positions without this child: moving A to 1 in A, B, C gives B, A, C.
  // SetAsLastSibling passes one too many and relies on this clamp.
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || (parent && parent->IsChildOf(*this))) return;
  // Taken before the parent changes, since these values are computed through the old one.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  // The pose is settled before activation hooks run, so an object that becomes active by moving
  // under an active parent (and its body entering the physics world) is already in its place.
  object_->scene().reparent(*object_, parent ? &parent->object() : nullptr, [&] {
    if (!worldPositionStays) return;
    setPosition(wp);
    setRotation(wr);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    localScale = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
  });
}

}  // namespace platform
