/*
 * Recomputes its own sprite's order whenever the element broadcasts a change.
 */
#include "Minigames/IsometryElementChild.h"

#include "Minigames/IsometryElement.h"
#include "Platform/Rendering/SpriteRenderer.h"

namespace Minigames {

REGISTER_TYPE(IsometryElementChild) {
  type.Field("additionalOrder", &IsometryElementChild::additionalOrder)
      .Method("IsometryElementSortingOrderChanged", &IsometryElementChild::IsometryElementSortingOrderChanged);
}

void IsometryElementChild::IsometryElementSortingOrderChanged(IsometryElement* element) {
  if (!element) return;
  // The element stores its new order before broadcasting, so Order() is current here: 7 with an
  // additionalOrder of -1 gives 6.
  if (auto* own = GetComponent<Platform::SpriteRenderer>()) own->SetSortingOrder(element->Order() + additionalOrder);
}

}  // namespace Minigames
