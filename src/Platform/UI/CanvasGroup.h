#pragma once
// Fades, disables and hides from the pointer a whole subtree. Nested groups
// multiply their alpha and combine their flags, up to a group that ignores
// its parents.
#include "Platform/Core/Behaviour.h"
#include "Platform/UI/Graphic.h"

namespace Platform {

class GameObject;

class CanvasGroup : public Behaviour, public IRaycastFilter {
  PLATFORM_OBJECT(CanvasGroup, Behaviour)

 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

  // A group that does not block raycasts lets the pointer through its
  // whole subtree.
  bool IsRaycastLocationValid(Vector2) const override { return blocksRaycasts_; }

  // The product of the enabled groups' alpha at and above `object`.
  static float GroupAlpha(const GameObject* object);
  // False when an enabled group at or above `object` is not interactable.
  static bool GroupsAllowInteraction(const GameObject* object);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace Platform
