/*
 * Walks a subtree and runs component hooks, using the flags awoken_, enabledActive_ and destroyed_
 * to keep a hook from running twice. Hooks may change the tree during a walk, so flags are set
 * before the hook they guard and state is checked again afterwards.
 */
#include "Platform/Core/Lifecycle.h"

#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"

namespace Platform {

namespace {
// Weak references: a child deleted by a hook during the walk reads as null instead of dangling.
std::vector<Ref<GameObject>> Children(const GameObject& go) {
  std::vector<Ref<GameObject>> out;
  out.reserve(go.childCount());
  for (const auto& child : go.Children()) out.emplace_back(child.get());
  return out;
}
}  // namespace

void Lifecycle::AwakeAndEnable(Component& c) {
  GameObject& go = *c.gameObject_;
  if (c.destroyed_ || !go.activeInHierarchy_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Awake may have deactivated the object or destroyed or disabled the component, so everything is
  // checked again. A disabled component still gets Awake, but not OnEnable.
  if (go.activeInHierarchy_ && !c.destroyed_ && c.enabled() && !c.enabledActive_) {
    c.enabledActive_ = true;
    Engine::Current().ComponentEnabled(c);
    c.OnEnable();
  }
}

void Lifecycle::Activate(GameObject& go) {
  go.activeInHierarchy_ = true;
  // Index loops: hooks may add components or children as we go.
  for (size_t i = 0; i < go.components_.size(); ++i) {
    if (!go.activeInHierarchy_) return;
    // A component added by a hook has already been through this call in AddComponent; its flags
    // make the second visit do nothing.
    AwakeAndEnable(*go.components_[i]);
  }
  // A hook may move children elsewhere: walk the children as they were.
  for (const Ref<GameObject>& ref : Children(go)) {
    if (!go.activeInHierarchy_) return;
    GameObject* child = ref.get();
    if (child && child->parent_ == &go && child->activeSelf_ && !child->activeInHierarchy_) Activate(*child);
  }
}

void Lifecycle::Deactivate(GameObject& go) {
  go.activeInHierarchy_ = false;
  Engine& engine = Engine::Current();
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    if (c.enabledActive_) {
      c.enabledActive_ = false;
      engine.ComponentDisabled(c);
      c.OnDisable();
    }
    // Stands outside the check above, so routines of disabled components stop too.
    // DisableComponent, by contrast, leaves routines running.
    if (c.routineCount_ > 0) engine.Routines().StopAll(c);
  }
  for (const Ref<GameObject>& ref : Children(go)) {
    GameObject* child = ref.get();
    if (child && child->parent_ == &go && child->activeInHierarchy_) Deactivate(*child);
  }
}

void Lifecycle::DestroyHooks(GameObject& go) {
  go.MarkDestroying();
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    c.MarkDestroying();
    if (c.routineCount_ > 0) Engine::Current().Routines().StopAll(c);
    if (c.awoken_ && !c.destroyed_) {
      // Set before the hook, so lookups made inside OnDestroy no longer find this component.
      c.destroyed_ = true;
      c.OnDestroy();
    }
    c.destroyed_ = true;
  }
  for (const Ref<GameObject>& ref : Children(go))
    if (GameObject* child = ref.get(); child && child->parent_ == &go) DestroyHooks(*child);
}

void Lifecycle::EnableComponent(Component& c) {
  // A component without Awake is left to the Activate walk, which keeps Awake in component order.
  if (!c.gameObject_ || !c.gameObject_->activeInHierarchy_ || !c.awoken_) return;
  AwakeAndEnable(c);
}

void Lifecycle::DisableComponent(Component& c) {
  if (!c.enabledActive_) return;
  c.enabledActive_ = false;
  Engine::Current().ComponentDisabled(c);
  c.OnDisable();
}

}  // namespace Platform
