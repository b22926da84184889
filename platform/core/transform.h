// Where an object is: local position, rotation (a quaternion) and scale relative to its parent,
// and the ordered list of children. World values are computed on demand through the parent chain;
// scenes are shallow, so this costs less than keeping caches coherent.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace platform {

class SceneObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(SceneObject& owner) : object_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec3 localPosition{};
  Quat localRotation{};
  Vec3 localScale{1, 1, 1};

  SceneObject& object() const { return *object_; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  // Makes room for this many children, so a parent that takes pooled objects during play can be
  // made ready while the scene is built and never allocate mid-run.
  void reserveChildren(std::size_t count) { children_.reserve(count); }
  Transform* GetChild(int i) const { return children_.at(static_cast<std::size_t>(i)); }
  // Direct child by name, or a path "A/B" below this transform; inactive children included.
  Transform* Find(std::string_view path) const;

  // Re-parents; with worldPositionStays the object keeps its world pose.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();

  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  Vec3 lossyScale() const;
  // Rotation about z in degrees, world and local.
  float eulerZ() const { return rotation().eulerZ(); }
  void setEulerZ(float degrees) { setRotation(Quat::fromEulerZ(degrees)); }
  float localEulerZ() const { return localRotation.eulerZ(); }
  void setLocalEulerZ(float degrees) { localRotation = Quat::fromEulerZ(degrees); }

  Vec3 up() const { return rotation().rotate({0, 1, 0}); }
  Vec3 right() const { return rotation().rotate({1, 0, 0}); }
  void setUp(Vec3 dir);  // turns about z so that up() points along dir

  // Moves by delta along the object's own axes (Space::Self, the default) or the world's.
  void Translate(Vec3 delta, Space relativeTo = Space::Self);
  void Rotate(float degreesZ, Space relativeTo = Space::Self);

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation().rotate(local); }

  bool IsChildOf(const Transform& other) const;

 private:
  SceneObject* object_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  friend class Scene;
  friend class SceneObject;
};

}  // namespace platform
