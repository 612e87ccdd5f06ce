/*
 * Measures and places the children through one shared filter, so the preferred height counts the
 * same children that get placed. A child that is inactive, being destroyed or without a
 * RectTransform takes neither height nor spacing.
 */
#include "Platform/UI/VerticalLayoutGroup.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/RectTransform.h"

namespace Platform {

REGISTER_TYPE(VerticalLayoutGroup) {
  type.Field("spacing", &VerticalLayoutGroup::spacing)
      .Field("paddingTop", &VerticalLayoutGroup::paddingTop)
      .Field("paddingBottom", &VerticalLayoutGroup::paddingBottom);
}

namespace {
template <class F>
void ForEachLaidOut(const GameObject& object, F&& f) {
  for (const auto& child : object.Children())
    if (child->activeSelf() && !child->IsDestroying())
      if (auto* rt = dynamic_cast<RectTransform*>(child->transform())) f(*rt);
}
}  // namespace

float VerticalLayoutGroup::preferredHeight() const {
  float height = paddingTop + paddingBottom;
  int count = 0;
  ForEachLaidOut(*gameObject(), [&](RectTransform& rt) {
    height += rt.rect().height;
    ++count;
  });
  if (count > 1) height += spacing * static_cast<float>(count - 1);
  return height;
}

void VerticalLayoutGroup::SetLayoutVertical() {
  float top = paddingTop;
  ForEachLaidOut(*gameObject(), [&](RectTransform& rt) {
    // Read before the anchors change: under stretched anchors the height depends on them and would
    // be lost.
    const float height = rt.rect().height;
    rt.SetAnchorMin({rt.anchorMin().x, 1});
    rt.SetAnchorMax({rt.anchorMax().x, 1});
    rt.SetPivot({rt.pivot().x, 1});
    // With both vertical anchors at 1, sizeDelta.y is the height itself.
    rt.SetSizeDelta({rt.sizeDelta().x, height});
    // With paddingTop 10, spacing 5 and a first height of 30, the children get y -10 and -45.
    rt.SetAnchoredPosition({rt.anchoredPosition().x, -top});
    top += height + spacing;
  });
}

}  // namespace Platform
