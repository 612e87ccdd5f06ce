/*
 * Builds and rearranges the object tree and keeps the active state in step with it. Ownership sits
 * in the children_ list of the parent or the roots_ list of the scene, while parent_ and scene_
 * are plain back pointers that must change together with those lists. Attaching, moving or
 * switching an object updates links and flags first, then works out whether it should be active in
 * its place and leaves the hooks to Lifecycle.
 */
#include "Platform/Core/GameObject.h"

#include <algorithm>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Lifecycle.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/Transform.h"
#include "Platform/Messages/Messages.h"

namespace Platform {

REGISTER_TYPE(GameObject) { type.Method("SetActive", &GameObject::SetActive); }

// The transform is wired by hand because AddComponent refuses transforms. It must stay at index 0,
// the slot UseRectTransform replaces.
GameObject::GameObject(std::string name) : name_(std::move(name)) {
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

// Runs no lifecycle hooks itself. The transform, being the first component, is the last to go.
GameObject::~GameObject() {
  // Children first, then components in reverse order of addition.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  auto object = CreateDetached(std::move(name));
  if (parent) return Attach(std::move(object), parent, false);
  // Without a parent there must be an active scene, since the pointer is dereferenced unchecked.
  return AttachToScene(std::move(object), *SceneManager::Get().GetActiveScene());
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
  return std::make_unique<GameObject>(std::move(name));
}

GameObject* GameObject::Attach(std::unique_ptr<GameObject> object, Transform* parent, bool worldPositionStays) {
  if (!parent) return AttachToScene(std::move(object), *SceneManager::Get().GetActiveScene());
  GameObject* raw = object.get();
  GameObject* p = parent->gameObject();
  raw->parent_ = p;
  p->children_.push_back(std::move(object));
  (void)worldPositionStays;  // a detached object has no world placement to keep
  // Links and ownership are in place before any hook runs, so Awake can already walk up the tree.
  // Under an inactive parent nothing runs yet; the parent's own activation reaches this child
  // later.
  if (raw->activeSelf_ && p->activeInHierarchy_) Lifecycle::Activate(*raw);
  return raw;
}

GameObject* GameObject::AttachToScene(std::unique_ptr<GameObject> object, Scene& scene) {
  GameObject* raw = object.get();
  raw->parent_ = nullptr;
  raw->scene_ = &scene;
  scene.roots_.push_back(std::move(object));
  if (raw->activeSelf_ && scene.loaded_) Lifecycle::Activate(*raw);
  return raw;
}

// A detached object has neither parent nor scene and so counts as having an inactive parent.
bool GameObject::ParentActive() const {
  if (parent_) return parent_->activeInHierarchy_;
  return scene_ && scene_->loaded_;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  if (value) {
    // Under an inactive parent only activeSelf_ changes; the hooks wait until the parent is
    // activated.
    if (!activeInHierarchy_ && ParentActive()) Lifecycle::Activate(*this);
  } else if (activeInHierarchy_) {
    Lifecycle::Deactivate(*this);
  }
}

// Only roots store a scene, so moving a subtree to another scene needs no update below its root.
Scene* GameObject::scene() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->scene_;
}

GameObject* GameObject::GetChild(size_t index) const {
  // The index is unsigned, so a caller's -1 arrives as a huge value and is caught here too.
  if (index >= children_.size()) {
    Log::Error("GetChild({0}) on {1}: it has {2} children", index, Path(), children_.size());
    return nullptr;
  }
  return children_[index].get();
}

GameObject* GameObject::root() {
  GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g;
}

std::string GameObject::Path() const {
  std::vector<const GameObject*> chain;
  // Collected from this object up to the root, then read backwards so that the root comes first.
  for (const GameObject* g = this; g; g = g->parent_) chain.push_back(g);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    path += '/';
    path += (*it)->name_;
  }
  return path;
}

// The walk starts at this object, so an object counts as a child of itself; a null ancestor gives
// false.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (g == ancestor) return true;
  return false;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  // A rejected component is still owned by the parameter, so it is destroyed on return.
  if (dynamic_cast<Transform*>(component.get())) {
    Log::Error("AddComponent on {0}: an object has exactly one transform", Path());
    return nullptr;
  }
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  // On an inactive or detached object Awake is put off until Lifecycle::Activate reaches the
  // component.
  if (activeInHierarchy_) Lifecycle::AwakeAndEnable(*raw);
  return raw;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  auto component = type.Create();
  if (!component) {
    Log::Error("AddComponent on {0}: type {1} cannot be created", Path(), type.Name());
    return nullptr;
  }
  return AddComponent(std::move(component));
}

void GameObject::UseRectTransform() {
  if (dynamic_cast<RectTransform*>(transform_)) return;
  auto rect = std::make_unique<RectTransform>();
  rect->gameObject_ = this;
  // Rotation and scale have to be read before the assignment to components_[0] below, which
  // destroys the old transform.
  rect->SetLocalRotation(transform_->localRotation());
  rect->SetLocalScale(transform_->localScale());
  transform_ = rect.get();
  components_[0] = std::move(rect);
}

// Destroyed components can still sit in the list, for example while their OnDestroy runs, so they
// are skipped.
Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (!c->destroyed_ && c->GetType().IsA(type)) return c.get();
  return nullptr;
}

void GameObject::SendMessage(std::string_view method, const Argument& arg, SendMessageOptions options) {
  Messages::Send(*this, method, arg, options);
}

void GameObject::SendMessageUpwards(std::string_view method, const Argument& arg, SendMessageOptions options) {
  Messages::SendUpwards(*this, method, arg, options);
}

void GameObject::BroadcastMessage(std::string_view method, const Argument& arg, SendMessageOptions options) {
  Messages::Broadcast(*this, method, arg, options);
}

// Takes one path part per turn: "Panel/Button" looks for "Panel" among the children, then "Button"
// among its children. Empty parts and "." are skipped, so a leading slash does not make the path
// absolute, and an empty path returns this object. Going ".." above the root gives null. Among
// children with the same name the first wins.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      current = current->parent_;
      continue;
    }
    const GameObject* next = nullptr;
    for (const auto& child : current->children_)
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    current = next;
  }
  return const_cast<GameObject*>(current);
}

// Hands ownership to the caller and clears both back pointers, but leaves activeInHierarchy_ alone
// so that Reparent can compare old and new state. Returns null if no list owns the object.
std::unique_ptr<GameObject> GameObject::DetachSelf() {
  std::vector<std::unique_ptr<GameObject>>* list = nullptr;
  if (parent_)
    list = &parent_->children_;
  else if (scene_)
    list = &scene_->roots_;
  if (!list) return nullptr;
  for (auto it = list->begin(); it != list->end(); ++it) {
    if (it->get() == this) {
      // Ownership must be moved out before the erase, which would otherwise delete this object.
      std::unique_ptr<GameObject> owned = std::move(*it);
      list->erase(it);
      parent_ = nullptr;
      scene_ = nullptr;
      return owned;
    }
  }
  return nullptr;
}

void GameObject::Reparent(GameObject* parent, Scene* scene, int siblingIndex) {
  bool wasActive = activeInHierarchy_;
  std::unique_ptr<GameObject> owned = DetachSelf();
  if (!owned) {
    Log::Error("Reparent: {0} is not in the object tree", name_);
    return;
  }
  std::vector<std::unique_ptr<GameObject>>* list;
  if (parent) {
    parent_ = parent;
    list = &parent->children_;
  } else {
    scene_ = scene;
    list = &scene->roots_;
  }
  // The index counts after removal, and a negative one means the end. Moving A to index 2 in [A,
  // B, C] first leaves [B, C], then inserts at 2, giving [B, C, A].
  size_t at = siblingIndex < 0 ? list->size() : std::min<size_t>(static_cast<size_t>(siblingIndex), list->size());
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(at), std::move(owned));
  // Hooks run only when the state really changes; a move between two active parents triggers none.
  bool nowActive = activeSelf_ && ParentActive();
  if (wasActive && !nowActive)
    Lifecycle::Deactivate(*this);
  else if (!wasActive && nowActive)
    Lifecycle::Activate(*this);
}

}  // namespace Platform
