#pragma once
// Shortcuts over the branch values, the scale and the drawing order of an
// object and its children.
//
// Canvases of this engine have a sorting order but no sorting layer (they
// draw over the world in their order), so the layer helper sets the layer of
// renderers only; the order helper changes renderers and canvases.
#include <functional>
#include <string>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Math.h"

namespace Platform {
class Graphic;
class SpriteRenderer;
}  // namespace Platform

namespace ObjectsExtensionMethods {

class ObjectsExtensionMethodsClass {
 public:
  // The branch opacity of x's object (sprite renderers, graphics and any
  // other component act on their object).
  static void SetOpacity(Platform::GameObject* gameObject, float opacity);
  static void SetOpacity(const Platform::Component* component, float opacity);
  static float GetOpacity(const Platform::Graphic* graphic);
  static float GetOpacity(const Platform::SpriteRenderer* renderer);

  // The branch visibility (renderers and other components act on their
  // object).
  static void SetVisible(Platform::GameObject* gameObject, bool isVisible);
  static void SetVisible(const Platform::Component* component, bool isVisible);
  static bool IsVisible(Platform::GameObject* gameObject);

  // Local scale (scale.x, scale.y, 1).
  static void SetScale(Platform::GameObject* gameObject, Platform::Vector2 scale);
  static void SetScale(const Platform::Component* component, Platform::Vector2 scale);

  // Adds to the sorting order of every renderer and canvas on the object and
  // its descendants that are active in the hierarchy (inactive ones are
  // skipped, and nothing when the object itself is inactive).
  static void AddToChildrenSortingOrder(Platform::GameObject* gameObject, int sortingOrder);
  // Sets the sorting layer of every renderer there, with the same rule.
  static void SetChildrenSortingLayerName(Platform::GameObject* gameObject, const std::string& sortingLayerName);

  // The first T on a direct child of x's object, in child order, for which
  // the predicate holds (no predicate: any); null when none qualifies.
  template <class T>
  static T* GetFirstComponentInChildren(const Platform::GameObject* gameObject,
                                        const std::function<bool(T*)>& predicate = {}) {
    if (!gameObject) return nullptr;
    for (const auto& child : gameObject->Children())
      if (T* t = child->GetComponent<T>(); t && (!predicate || predicate(t))) return t;
    return nullptr;
  }
  template <class T>
  static T* GetFirstComponentInChildren(const Platform::Component* component,
                                        const std::function<bool(T*)>& predicate = {}) {
    return GetFirstComponentInChildren<T>(component ? component->gameObject() : nullptr, predicate);
  }
};

}  // namespace ObjectsExtensionMethods
