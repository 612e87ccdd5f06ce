/*
 * Gives callers one place for opacity, visibility, scale and sorting changes on an object. The
 * opacity and visibility calls forward to BranchExtensionMethods, while scale and sorting are
 * applied here. The scale and sorting helpers do nothing for a null object.
 */
#include "ObjectsExtensionMethods/ObjectsExtensionMethodsClass.h"

#include "ObjectsExtensionMethods/BranchExtensionMethods.h"
#include "Platform/Core/Transform.h"
#include "Platform/Rendering/Renderer.h"
#include "Platform/Rendering/SpriteRenderer.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Graphic.h"

namespace ObjectsExtensionMethods {

void ObjectsExtensionMethodsClass::SetOpacity(Platform::GameObject* go, float opacity) {
  BranchExtensionMethods::SetBranchOpacity(go, opacity);
}
void ObjectsExtensionMethodsClass::SetOpacity(const Platform::Component* c, float opacity) {
  BranchExtensionMethods::SetBranchOpacity(c, opacity);
}
float ObjectsExtensionMethodsClass::GetOpacity(const Platform::Graphic* graphic) {
  return BranchExtensionMethods::GetBranchOpacity(graphic);
}
float ObjectsExtensionMethodsClass::GetOpacity(const Platform::SpriteRenderer* renderer) {
  return BranchExtensionMethods::GetBranchOpacity(renderer);
}

void ObjectsExtensionMethodsClass::SetVisible(Platform::GameObject* go, bool isVisible) {
  BranchExtensionMethods::SetBranchVisible(go, isVisible);
}
void ObjectsExtensionMethodsClass::SetVisible(const Platform::Component* c, bool isVisible) {
  BranchExtensionMethods::SetBranchVisible(c, isVisible);
}
bool ObjectsExtensionMethodsClass::IsVisible(Platform::GameObject* go) {
  return BranchExtensionMethods::GetBranchVisible(go);
}

void ObjectsExtensionMethodsClass::SetScale(Platform::GameObject* go, Platform::Vector2 scale) {
  if (go) go->transform()->SetLocalScale({scale.x, scale.y, 1});
}
// A null component becomes a null object, which the overload above ignores.
void ObjectsExtensionMethodsClass::SetScale(const Platform::Component* c, Platform::Vector2 scale) {
  SetScale(c ? c->gameObject() : nullptr, scale);
}

// The amount is added to each current order, so differences within the renderers, and within the
// canvases, stay the same: 1 and 3 plus 10 become 11 and 13. Calling it twice adds twice; adding
// the negative amount to the same set undoes it.
void ObjectsExtensionMethodsClass::AddToChildrenSortingOrder(Platform::GameObject* go, int sortingOrder) {
  if (!go) return;
  for (Platform::Renderer* r : go->GetComponentsInChildren<Platform::Renderer>())
    r->SetSortingOrder(r->sortingOrder() + sortingOrder);
  for (Platform::Canvas* c : go->GetComponentsInChildren<Platform::Canvas>())
    c->SetSortingOrder(c->sortingOrder() + sortingOrder);
}

// Only the layer name changes; the sorting orders set on the renderers are left as they are.
void ObjectsExtensionMethodsClass::SetChildrenSortingLayerName(Platform::GameObject* go,
                                                               const std::string& sortingLayerName) {
  if (!go) return;
  for (Platform::Renderer* r : go->GetComponentsInChildren<Platform::Renderer>())
    r->SetSortingLayerName(sortingLayerName);
}

}  // namespace ObjectsExtensionMethods
