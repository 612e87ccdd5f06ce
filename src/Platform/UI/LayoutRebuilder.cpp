/*
 * Lays out a subtree depth first, so a parent's group and fitter run after those of its children.
 */
#include "Platform/UI/LayoutRebuilder.h"

#include "Platform/Core/GameObject.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/VerticalLayoutGroup.h"

namespace Platform {

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
  GameObject* object = layoutRoot.gameObject();
  // Only children are filtered by their active flag, not the root. A child without a RectTransform
  // ends the descent, so nothing below it is laid out.
  for (const auto& child : object->Children())
    if (child->activeSelf() && !child->IsDestroying())
      if (auto* rt = dynamic_cast<RectTransform*>(child->transform())) ForceRebuildLayoutImmediate(*rt);
  for (auto* group : object->GetComponents<VerticalLayoutGroup>())
    if (group->enabled()) group->SetLayoutVertical();
  for (auto* fitter : object->GetComponents<ContentSizeFitter>())
    if (fitter->enabled()) fitter->SetLayout();
}

}  // namespace Platform
