#include "HiddenObjects/HOObject.h"

#include "HiddenObjects/HOIndicator.h"
#include "HiddenObjects/HOIndicatorElement.h"

namespace HiddenObjects {

REGISTER_TYPE(HOObject) {
  type.Field("nameID", &HOObject::nameID)
      .Field("image", &HOObject::image)
      .Method("OnPointerAlphaTestClick", &HOObject::OnPointerAlphaTestClick)
      .Method("OnFlyFinished", &HOObject::OnFlyFinished);
}

void HOObject::Awake() {
  if (!image) image = GetComponent<Platform::Image>();
  SetInteractable(false);
}

HOIndicatorElement* HOObject::FlyingAnchor() const { return flyingAnchor_.get(); }
void HOObject::SetFlyingAnchor(HOIndicatorElement* line) { flyingAnchor_ = line; }

bool HOObject::Interactable() const { return image && image->raycastTarget(); }
void HOObject::SetInteractable(bool value) {
  if (image) image->SetRaycastTarget(value);
}

void HOObject::OnPointerAlphaTestClick(Platform::PointerEventData* /*eventData*/) {
  // A second tap during the flight would start a second flight and a second
  // finish, which would hand the line two items.
  if (isFlying_) return;
  HOIndicatorElement* line = FlyingAnchor();
  if (!line) return;
  transform()->SetAsLastSibling();
  isFlying_ = true;
  gameObject()->SendMessage(playFlyAnimationMessage, Platform::Ref<Platform::Object>(line->transform()),
                            Platform::SendMessageOptions::RequireReceiver);
}

void HOObject::OnFlyFinished() {
  // Every fly component on the item sends its own finish; the first ends it.
  if (!gameObject()->activeSelf()) return;
  isFlying_ = false;
  gameObject()->SetActive(false);
  if (HOIndicator* indicator = HOIndicator::Instance()) indicator->Next(FlyingAnchor());
}

}  // namespace HiddenObjects
