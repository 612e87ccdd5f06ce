#pragma once
// The branch values of an object (its BranchNode, added when missing), for
// a scene object or a component's object. A null target reads as the
// defaults (opacity 1, white, visible) and takes no value.
#include "Platform/Core/Math.h"

namespace Platform {
class Component;
class GameObject;
}  // namespace Platform

namespace ObjectsExtensionMethods {

class BranchNode;

class BranchExtensionMethods {
 public:
  static BranchNode* GetBranchNode(Platform::GameObject* gameObject);
  static BranchNode* GetBranchNode(const Platform::Component* component);

  static float GetBranchOpacity(Platform::GameObject* gameObject);
  static float GetBranchOpacity(const Platform::Component* component);
  static void SetBranchOpacity(Platform::GameObject* gameObject, float opacity);
  static void SetBranchOpacity(const Platform::Component* component, float opacity);

  static Platform::Color GetColor(Platform::GameObject* gameObject);
  static Platform::Color GetColor(const Platform::Component* component);
  static void SetColor(Platform::GameObject* gameObject, Platform::Color color);
  static void SetColor(const Platform::Component* component, Platform::Color color);

  static bool GetBranchVisible(Platform::GameObject* gameObject);
  static bool GetBranchVisible(const Platform::Component* component);
  static void SetBranchVisible(Platform::GameObject* gameObject, bool isVisible);
  static void SetBranchVisible(const Platform::Component* component, bool isVisible);
};

}  // namespace ObjectsExtensionMethods
