#include "platform/core/scene_object.h"

#include "platform/core/scene.h"

namespace platform {

SceneObject::SceneObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene) {}
SceneObject::~SceneObject() = default;

void SceneObject::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  scene_->order_.push_back(raw);
  scene_->pending_.push_back(raw);
  scene_->enroll(*raw);
}

void SceneObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  bool parentActive = parent() ? parent()->activeInHierarchy_ : true;
  refreshHierarchy(parentActive);
}

void SceneObject::refreshHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (auto& c : components_) {
    if (!c->created_ || !c->enabled_) continue;
    if (now)
      scene_->componentActivated(*c);
    else
      scene_->componentDeactivated(*c);
    // A hook may have flipped this object again; the innermost call has already settled it.
    if (activeInHierarchy_ != now) return;
  }
  // Walk a snapshot of the children, since a hook may re-parent them. The snapshots of nested calls
  // share the scene's scratch stack, which keeps its capacity, so pooled objects going on and off
  // during play allocate nothing. Indices, not iterators: nested calls may grow it.
  std::vector<Transform*>& snapshots = scene_->hierarchyScratch_;
  const std::size_t first = snapshots.size();
  snapshots.insert(snapshots.end(), transform.children().begin(), transform.children().end());
  const std::size_t last = snapshots.size();
  for (std::size_t i = first; i < last; ++i) snapshots[i]->object().refreshHierarchy(activeInHierarchy_);
  snapshots.resize(first);
}

int SceneObject::sendMessage(std::string_view operation) {
  int n = 0;
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->call(operation)) ++n;
  return n;
}

}  // namespace platform
