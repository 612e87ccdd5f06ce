/*
 * Works out what the canvas groups around an object add up to. Both queries share one walk from
 * the object to the top of its hierarchy, and nothing is cached, so a changed flag, alpha or
 * parent counts at the next call.
 */
#include "Platform/UI/CanvasGroup.h"

#include "Platform/Core/GameObject.h"

namespace Platform {

REGISTER_TYPE(CanvasGroup) {
  type.Property(
          "alpha", [](const CanvasGroup& g) { return g.alpha(); }, [](CanvasGroup& g, float v) { g.SetAlpha(v); })
      .Property(
          "interactable", [](const CanvasGroup& g) { return g.interactable(); },
          [](CanvasGroup& g, bool v) { g.SetInteractable(v); })
      .Property(
          "blocksRaycasts", [](const CanvasGroup& g) { return g.blocksRaycasts(); },
          [](CanvasGroup& g, bool v) { g.SetBlocksRaycasts(v); })
      .Property(
          "ignoreParentGroups", [](const CanvasGroup& g) { return g.ignoreParentGroups(); },
          [](CanvasGroup& g, bool v) { g.SetIgnoreParentGroups(v); })
      .Method("SetAlpha", &CanvasGroup::SetAlpha)
      .Method("SetInteractable", &CanvasGroup::SetInteractable)
      .Method("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

namespace {
// Starts at the object itself and skips disabled groups, whose ignoreParentGroups therefore has no
// effect either. A group that ignores its parents is still passed to f, as are the other groups on
// its object; the walk stops only before the next parent.
template <class F>
void ForEachGroup(const GameObject* object, F&& f) {
  for (const GameObject* g = object; g; g = g->parent()) {
    bool last = false;
    for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      f(*group);
      if (group->ignoreParentGroups()) last = true;
    }
    if (last) return;
  }
}
}  // namespace

// Without groups the result is 1. Two nested groups at 0.5 give 0.25.
float CanvasGroup::GroupAlpha(const GameObject* object) {
  float alpha = 1;
  ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.alpha(); });
  return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* object) {
  bool allowed = true;
  // The walk cannot be stopped from here, so the result is accumulated: once false, it stays
  // false.
  ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable(); });
  return allowed;
}

}  // namespace Platform
