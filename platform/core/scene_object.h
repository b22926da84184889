// An object of the scene: a name, a tag, an active flag, a Transform and its components.
// Objects are made by Scene::create (or a Template) and are normally never destroyed during play:
// deactivating a pooled object is how it leaves play.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace platform {

class Scene;

class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  Transform transform{*this};

  Scene& scene() const { return *scene_; }
  SceneObject* parent() const { return transform.parent() ? &transform.parent()->object() : nullptr; }
  // A descendant by path "Child/Grandchild"; inactive ones included.
  SceneObject* find(std::string_view path) const {
    Transform* t = transform.Find(path);
    return t ? &t->object() : nullptr;
  }

  // Activation is immediate: hooks of every object whose active-in-hierarchy state changes run
  // before SetActive returns.
  void SetActive(bool active);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  bool CompareTag(std::string_view t) const { return tag == t; }

  // Adds a component. Its onCreate runs when the scene next finishes building (Scene::flush, which
  // the engine calls before every frame and a Template call makes at its end), so fields set right
  // after add<T>() are seen by onCreate.
  template <class T, class... Args>
  T* add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    raw->ticks_ = tickHooksOf<T>();
    raw->contactHooks_ = contactHooksOf<T>();
    attach(std::move(c));
    return raw;
  }
  template <class T>
  T* get() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getAll() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth-first.
  template <class T>
  T* getInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = get<T>()) return t;
    for (Transform* c : transform.children())
      if (T* t = c->object().getInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void getAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* c : transform.children()) c->object().getAllInChildren<T>(out, includeInactive);
  }
  // This object first, then its ancestors.
  template <class T>
  T* getInParent() const {
    for (const SceneObject* o = this; o; o = o->parent())
      if (T* t = o->get<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Runs the named operation on every component of this object that declares it (the way
  // animation events and buttons reach game code). Returns how many ran.
  int sendMessage(std::string_view operation);

 private:
  void attach(std::unique_ptr<Component> c);
  void refreshHierarchy(bool parentActive);

  Scene* scene_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  std::vector<std::unique_ptr<Component>> components_;
  friend class Scene;
};

}  // namespace platform
