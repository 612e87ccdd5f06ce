#pragma once
// Component: a piece of behaviour or data on a GameObject.
//
// Lifecycle (a contract; tests pin it):
//  1. Awake once, when the component first exists in an object that is active
//     in the hierarchy (at creation, or at the first activation of an
//     inactive object). Within one activation, each object's components get
//     Awake then OnEnable, one component after the other, parents before
//     children.
//  2. OnEnable after Awake, and each time the component becomes enabled while
//     its object is active in the hierarchy, or the object becomes active in
//     the hierarchy while the component is enabled.
//  3. Start once, in the next start phase of a frame, before the first Update
//     the component gets. A component enabled after this frame's start phase
//     starts in the next frame.
//  4. Update every frame while enabled and active; LateUpdate after all
//     Updates.
//  5. OnDisable when it stops being enabled-and-active, and before OnDestroy.
//  6. OnDestroy once when destroyed (also when its scene unloads), only for
//     components that got Awake.
// Deactivating an object stops every routine of the components below it.
#include <string>
#include <vector>

#include "Platform/Core/Object.h"
#include "Platform/Reflection/Argument.h"
#include "Platform/Reflection/Reflect.h"

namespace Platform {

class GameObject;
class Transform;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class Component : public Object {
  PLATFORM_OBJECT(Component, Object)

 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const override;

  // Enabled flag of behaviours; other components are always enabled.
  virtual bool enabled() const { return true; }
  // Has received OnEnable and not yet OnDisable.
  bool isActiveAndEnabled() const { return enabledActive_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  void SendMessage(std::string_view method, const Argument& arg = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class Lifecycle;
  friend class RoutineScheduler;

  GameObject* gameObject_ = nullptr;
  bool awoken_ = false;
  bool enabledActive_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool noUpdate_ = false;      // set by the base Update: never scheduled again
  bool noLateUpdate_ = false;  // likewise for LateUpdate
  int updateSlot_ = -1;
  int lateUpdateSlot_ = -1;
  int startSlot_ = -1;
  int routineCount_ = 0;
};

}  // namespace Platform

// The template members above are defined at the end of GameObject.h.
#include "Platform/Core/GameObject.h"
