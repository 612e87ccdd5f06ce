/*
 * Carries a picture through one drag: lift, follow, then settle or return. OnEndDrag chooses
 * between PlaceOnTarget and SendHome, and the tweens they start report back by message to
 * OnArrivedToTarget or OnArrivedToHome. isDragging_ lets drag and end-drag act only after an
 * accepted begin, while placed_ is set once and never cleared here. The raycast flag is off from
 * the lift until the picture is home again.
 */
#include "Minigames/DragObjectBase.h"

#include <cmath>

#include "ObjectsExtensionMethods/Changer.h"
#include "ObjectsExtensionMethods/TransformExtensionsClass.h"
#include "Platform/Core/GameObject.h"

namespace Minigames {

using ObjectsExtensionMethods::TransformExtensionsClass;

REGISTER_TYPE(DragObjectBase) {
  type.Field("draggingAnchor", &DragObjectBase::draggingAnchor)
      .Field("targetObject", &DragObjectBase::targetObject)
      .Field("moveTime", &DragObjectBase::moveTime)
      .Field("moveTimeTarget", &DragObjectBase::moveTimeTarget)
      .Field("IsMovedToHome", &DragObjectBase::IsMovedToHome)
      .Field("IsMovedToTarget", &DragObjectBase::IsMovedToTarget)
      .Field("IsRotatededToTarget", &DragObjectBase::IsRotatededToTarget)
      .Field("IsTargetOnDropShow", &DragObjectBase::IsTargetOnDropShow)
      .Field("IsRestAfterArrivedToTarget", &DragObjectBase::IsRestAfterArrivedToTarget)
      .Field("image", &DragObjectBase::image)
      .Method("OnArrivedToHome", &DragObjectBase::OnArrivedToHome)
      .Method("OnArrivedToTarget", &DragObjectBase::OnArrivedToTarget);
}

void DragObjectBase::Start() {
  // Home is remembered as the parent plus a position local to it, so the two are only meaningful
  // together.
  parentTransform = transform()->parent();
  const Platform::Vector3 p = transform()->localPosition();
  startPsition = {p.x, p.y};
  if (!image) image = GetComponent<Platform::Image>();
  gameObject()->SendMessageUpwards("AddDragObject", {}, Platform::SendMessageOptions::DontRequireReceiver);
}

// fmod keeps the sign, so negative angles get a full turn added: 450 becomes 90 and gives true,
// -90 becomes 270 and gives false. Upright (0) gives false.
bool DragObjectBase::TurnsClockwise(float localAngle) {
  float a = std::fmod(localAngle, 360.0f);
  if (a < 0) a += 360.0f;
  return a > 0 && a <= 180;
}

void DragObjectBase::SetRaycastTarget(bool value) {
  if (Platform::Image* img = image.get()) img->SetRaycastTarget(value);
}

void DragObjectBase::OnBeginDrag(Platform::PointerEventData&) {
  // A placed picture, or one still sliding home, is not a raycast target and
  // cannot be picked up; a forwarded drag must not lift it either.
  if (placed_) return;
  isDragging_ = true;
  // The world position is kept, so the picture does not jump when it changes parent.
  if (Platform::Transform* anchor = draggingAnchor.get()) transform()->SetParent(anchor, true);
  // The finger must see what lies under the picture to find the target.
  SetRaycastTarget(false);
}

void DragObjectBase::OnDrag(Platform::PointerEventData& data) {
  if (!isDragging_) return;
  // The UI's world space is the reference space: the pointer is the point.
  const Platform::Vector3 p = transform()->position();
  transform()->SetPosition({data.position.x, data.position.y, p.z});
}

void DragObjectBase::OnEndDrag(Platform::PointerEventData& eventData) {
  if (!isDragging_) return;
  isDragging_ = false;
  Platform::GameObject* target = targetObject.get();
  // Only the exact target object counts as a hit; a child of it under the pointer sends the
  // picture home.
  if (target && eventData.pointerEnter.get() == target)
    PlaceOnTarget();
  else
    SendHome();
}

void DragObjectBase::PlaceOnTarget() {
  Platform::GameObject* target = targetObject.get();
  // Set before anything moves, so no later begin-drag can lift the picture and OnArrivedToHome
  // cannot make it a raycast target again.
  placed_ = true;
  transform()->SetParent(target->transform(), true);
  if (IsMovedToTarget) {
    // The target is already the parent, so local 0, 0 is the target's own origin.
    if (auto* changer = TransformExtensionsClass::MoveTo(transform(), 0, 0, moveTimeTarget))
      changer->SetFinalMessage(gameObject(), "OnArrivedToTarget", {},
                               Platform::SendMessageOptions::DontRequireReceiver);
  }
  if (IsRotatededToTarget) {
    // The angle is stored back normalised so that the rotation starts from the value its direction
    // was chosen for: -30 becomes 330, which turns counterclockwise through the short 30 degrees.
    float angle = std::fmod(transform()->localRotation(), 360.0f);
    if (angle < 0) angle += 360.0f;
    transform()->SetLocalRotation(angle);
    TransformExtensionsClass::RotateTo(transform(), 0, moveTimeTarget, false, TurnsClockwise(angle));
  }
  gameObject()->SendMessageUpwards("OnDropToTarget", {}, Platform::SendMessageOptions::DontRequireReceiver);
}

void DragObjectBase::SendHome() {
  // The parent must be restored first, because startPsition is local to it.
  if (Platform::Transform* home = parentTransform.get()) transform()->SetParent(home, true);
  if (IsMovedToHome) {
    if (auto* changer = TransformExtensionsClass::MoveTo(transform(), startPsition.x, startPsition.y, moveTime))
      changer->SetFinalMessage(gameObject(), "OnArrivedToHome", {}, Platform::SendMessageOptions::DontRequireReceiver);
  } else {
    SetRaycastTarget(true);
  }
}

void DragObjectBase::OnArrivedToHome() {
  if (!placed_) SetRaycastTarget(true);
}

void DragObjectBase::OnArrivedToTarget() {
  if (IsTargetOnDropShow)
    if (Platform::GameObject* target = targetObject.get())
      if (auto* targetImage = target->GetComponent<Platform::Image>()) targetImage->SetColor(Platform::Color::White());
  if (IsRestAfterArrivedToTarget) {
    if (Platform::Transform* home = parentTransform.get()) transform()->SetParent(home, false);
    // The picture rests at its start place again, yet placed_ stays true and it cannot be dragged.
    transform()->SetLocalPosition({startPsition.x, startPsition.y, 0});
  }
}

}  // namespace Minigames
