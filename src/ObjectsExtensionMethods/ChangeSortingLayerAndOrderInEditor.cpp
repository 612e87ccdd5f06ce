/*
 * Applies a sorting layer and an order shift to the renderers below an object when
 * SetLayerAndOrder is called. Each run first takes back the shift stored by the run before, so
 * repeated runs do not add up. Start logs an error and destroys the component.
 */
#include "ObjectsExtensionMethods/ChangeSortingLayerAndOrderInEditor.h"

#include "ObjectsExtensionMethods/ObjectsExtensionMethodsClass.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Rendering/Renderer.h"

namespace ObjectsExtensionMethods {

REGISTER_TYPE(ChangeSortingLayerAndOrderInEditor) {
  type.Field("setMyRendererSortingLayer", &ChangeSortingLayerAndOrderInEditor::setMyRendererSortingLayer)
      .Field("sortingOrderDelta", &ChangeSortingLayerAndOrderInEditor::sortingOrderDelta)
      .Field("revertSortingOrderDelta", &ChangeSortingLayerAndOrderInEditor::revertSortingOrderDelta)
      .Method("SetLayerAndOrder", &ChangeSortingLayerAndOrderInEditor::SetLayerAndOrder);
}

void ChangeSortingLayerAndOrderInEditor::Start() {
  Platform::Log::Error("{0}: ChangeSortingLayerAndOrderInEditor should be used in editor mode only.",
                       gameObject()->Path());
  Platform::Destroy(this);
}

void ChangeSortingLayerAndOrderInEditor::SetLayerAndOrder() {
  Platform::GameObject* go = gameObject();
  if (setMyRendererSortingLayer) {
    // Without a renderer of its own there is no layer to copy, but the orders are still shifted.
    if (const Platform::Renderer* own = GetComponent<Platform::Renderer>())
      ObjectsExtensionMethodsClass::SetChildrenSortingLayerName(go, own->sortingLayerName());
  }
  // With a delta of 5, a run adds 5 and stores -5; a later run with 3 adds -5, then 3, and stores
  // -3.
  if (revertSortingOrderDelta != 0)
    ObjectsExtensionMethodsClass::AddToChildrenSortingOrder(go, revertSortingOrderDelta);
  if (sortingOrderDelta != 0) {
    ObjectsExtensionMethodsClass::AddToChildrenSortingOrder(go, sortingOrderDelta);
    revertSortingOrderDelta = -sortingOrderDelta;
  } else {
    revertSortingOrderDelta = 0;
  }
}

}  // namespace ObjectsExtensionMethods
