#pragma once
// The walks that run lifecycle hooks over a subtree. Internal to Core.
namespace Platform {

class GameObject;
class Component;

class Lifecycle {
 public:
  // The object has just become active in the hierarchy: Awake (first time)
  // and OnEnable, object by object, parents first.
  static void Activate(GameObject& object);
  // The object has just stopped being active in the hierarchy: OnDisable of
  // enabled components, routines stopped, parents first.
  static void Deactivate(GameObject& object);
  // OnDestroy of every component that got Awake, parents first.
  static void DestroyHooks(GameObject& object);
  static void EnableComponent(Component& component);
  static void DisableComponent(Component& component);
  static void AwakeAndEnable(Component& component);
};

}  // namespace Platform
