#include "Platform/Core/Lifecycle.h"

#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"

namespace Platform {

void Lifecycle::AwakeAndEnable(Component& c) {
  GameObject& go = *c.gameObject_;
  if (c.destroyed_ || !go.activeInHierarchy_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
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
    AwakeAndEnable(*go.components_[i]);
  }
  for (size_t i = 0; i < go.children_.size(); ++i) {
    if (!go.activeInHierarchy_) return;
    GameObject& child = *go.children_[i];
    if (child.activeSelf_ && !child.activeInHierarchy_) Activate(child);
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
    if (c.routineCount_ > 0) engine.Routines().StopAll(c);
  }
  for (size_t i = 0; i < go.children_.size(); ++i) {
    GameObject& child = *go.children_[i];
    if (child.activeInHierarchy_) Deactivate(child);
  }
}

void Lifecycle::DestroyHooks(GameObject& go) {
  go.MarkDestroying();
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    c.MarkDestroying();
    if (c.routineCount_ > 0) Engine::Current().Routines().StopAll(c);
    if (c.awoken_ && !c.destroyed_) {
      c.destroyed_ = true;
      c.OnDestroy();
    }
    c.destroyed_ = true;
  }
  for (size_t i = 0; i < go.children_.size(); ++i) DestroyHooks(*go.children_[i]);
}

void Lifecycle::EnableComponent(Component& c) {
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
