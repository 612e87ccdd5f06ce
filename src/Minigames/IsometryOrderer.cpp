/*
 * Collects the elements once in Start, then sorts and renumbers them on every Update.
 */
#include "Minigames/IsometryOrderer.h"

#include <algorithm>

#include "Platform/Core/Transform.h"

namespace Minigames {

REGISTER_TYPE(IsometryOrderer) {
  type.Field("elements", &IsometryOrderer::elements).Field("baseOrder", &IsometryOrderer::baseOrder);
}

void IsometryOrderer::Start() {
  // Whatever the list held before is replaced by the elements found in the children; Update does
  // not search for new ones.
  elements.clear();
  for (IsometryElement* element : GetComponentsInChildren<IsometryElement>(false)) elements.emplace_back(element);
}

void IsometryOrderer::Update() { Order(); }

void IsometryOrderer::Order() {
  // Elements destroyed since the start are dropped rather than sorted.
  std::erase_if(elements, [](const Platform::Ref<IsometryElement>& e) { return !e; });
  std::sort(elements.begin(), elements.end(),
            [](const Platform::Ref<IsometryElement>& a, const Platform::Ref<IsometryElement>& b) {
              return a->CompareTo(*b) < 0;
            });
  // Numbers are consecutive: with baseOrder 10, three elements get 10, 11 and 12, the lowest on
  // screen getting 12.
  int order = baseOrder;
  for (const auto& element : elements) element->SetOrder(order++);
}

}  // namespace Minigames
