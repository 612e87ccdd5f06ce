/*
 * Supplies what drawn components share: reflected properties, the final colour and the pointer hit
 * test. Nothing is cached, so a change of parent, group or canvas takes effect on the next call.
 */
#include "Platform/UI/Graphic.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"

namespace Platform {

REGISTER_TYPE(Graphic) {
  type.Property(
          "color", [](const Graphic& g) { return g.color(); }, [](Graphic& g, Color c) { g.SetColor(c); })
      .Property(
          "raycastTarget", [](const Graphic& g) { return g.raycastTarget(); },
          [](Graphic& g, bool v) { g.SetRaycastTarget(v); })
      .Method("SetAlpha", &Graphic::SetAlpha)
      .Method("SetRaycastTarget", &Graphic::SetRaycastTarget);
}

// Called only for its check, so a missing RectTransform is logged at startup and not at the first
// draw or hit.
void Graphic::Awake() { rectTransform(); }

RectTransform* Graphic::rectTransform() const {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt && !reportedTransform_) {
    reportedTransform_ = true;
    Log::Error("{0} on {1} needs a RectTransform; it is not drawn or hit", GetType().Name(), gameObject()->Path());
  }
  return rt;
}

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

float Graphic::EffectiveAlpha() const { return color_.a * tint_.a * CanvasGroup::GroupAlpha(gameObject()); }

Color Graphic::EffectiveColor() const {
  Color c = color_ * tint_;
  // Replaces the alpha of the product, which lacks the canvas groups' share: 0.5 own, 0.5 tint and
  // 0.8 from groups give 0.2.
  c.a = EffectiveAlpha();
  return c;
}

bool Graphic::Raycast(Vector2 point) const {
  RectTransform* rt = rectTransform();
  if (!rt) return false;
  if (!rt->rect().Contains(rt->InverseTransformPoint(point))) return false;
  // Filters from here up; a group that ignores its parents hides the groups
  // above it, and a canvas with its own sorting ends the walk.
  bool ignoreGroups = false;
  for (const GameObject* g = gameObject(); g; g = g->parent()) {
    bool stop = false;
    for (const auto& component : g->Components()) {
      if (!component->enabled()) continue;
      // Only marks the end of the walk: the remaining components on the canvas's own object are
      // still asked.
      if (auto* c = dynamic_cast<const Canvas*>(component.get()); c && c->overrideSorting()) stop = true;
      auto* filter = dynamic_cast<const IRaycastFilter*>(component.get());
      if (!filter) continue;
      if (auto* group = dynamic_cast<const CanvasGroup*>(component.get())) {
        // Skips further groups only; masks and other filters higher up can still refuse the point.
        // The group that sets the flag is itself tested below.
        if (ignoreGroups) continue;
        if (group->ignoreParentGroups()) ignoreGroups = true;
      }
      if (!filter->IsRaycastLocationValid(point)) return false;
    }
    if (stop) break;
  }
  return true;
}

}  // namespace Platform
