#pragma once
// A node of the object tree: name, own active flag, ordered children and an
// ordered list of components, the first of which is always its Transform.
// A scene owns its root objects; an object owns its children and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"
#include "Platform/Reflection/Argument.h"
#include "Platform/Reflection/Reflect.h"

namespace Platform {

class Scene;
class Transform;

class GameObject final : public Object {
  PLATFORM_OBJECT(GameObject, Object)

 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  // A new object under `parent`, or a root of the active scene.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // A new object outside every scene: no lifecycle hooks run until it is
  // attached (the loader builds whole files this way).
  static std::unique_ptr<GameObject> CreateDetached(std::string name);
  // Attaches a detached object; hooks run if it ends up active.
  static GameObject* Attach(std::unique_ptr<GameObject> object, Transform* parent, bool worldPositionStays = false);
  static GameObject* AttachToScene(std::unique_ptr<GameObject> object, Scene& scene);

  const std::string& name() const override { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  Transform* transform() const { return transform_; }
  // The scene of the root; null while detached.
  Scene* scene() const;
  GameObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  GameObject* GetChild(size_t index) const;
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
  GameObject* root();
  // "/Root/Child/Leaf": for logs and references.
  std::string Path() const;
  bool IsChildOf(const GameObject* ancestor) const;

  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(std::make_unique<T>()));
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  Component* AddComponent(const TypeInfo& type);
  // Replaces the plain Transform with a RectTransform (UI objects). Only
  // before anything refers to the transform.
  void UseRectTransform();

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  Component* GetComponent(const TypeInfo& type) const;
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Method-name messages: to this object's components, to it and its
  // ancestors, or to it and every active descendant.
  void SendMessage(std::string_view method, const Argument& arg = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver);
  void SendMessageUpwards(std::string_view method, const Argument& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);
  void BroadcastMessage(std::string_view method, const Argument& arg = {},
                        SendMessageOptions options = SendMessageOptions::RequireReceiver);

  // Finds a descendant by a relative path of names ("Panel/Button").
  GameObject* Find(std::string_view path) const;

 private:
  friend class Transform;
  friend class Lifecycle;
  friend class Engine;
  friend class Scene;
  friend class SceneManager;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
  }
  bool ParentActive() const;
  // Moves this object under `parent` (or to the roots of `scene`).
  void Reparent(GameObject* parent, Scene* scene, int siblingIndex);
  std::unique_ptr<GameObject> DetachSelf();

  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots only
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// The first active component of type T in the loaded scenes (objects kept
// across loads included), or null.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace Platform

#include "Platform/Core/SceneManager.h"

namespace Platform {
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
  for (Scene* scene : SceneManager::Get().AllScenes())
    for (GameObject* root : scene->GetRootGameObjects())
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (Scene* scene : SceneManager::Get().AllScenes())
    for (GameObject* root : scene->GetRootGameObjects()) {
      auto found = root->GetComponentsInChildren<T>(includeInactive);
      out.insert(out.end(), found.begin(), found.end());
    }
  return out;
}
}  // namespace Platform
