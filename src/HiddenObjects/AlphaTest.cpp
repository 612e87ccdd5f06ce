/*
 * Decides whether a point falls on a visible pixel of an image and passes pointer events on
 * accordingly. AlphaTest brings the point into the image's local space and from there, through the
 * pivot, to a pixel of the mask. AlphaTestClick uses the answer to choose between its own object
 * and the next one that accepts the point. The result goes out as a message by name, so the
 * components that react need not know these classes.
 */
#include "HiddenObjects/AlphaTest.h"

#include <cmath>

#include "Platform/Core/Log.h"
#include "Platform/Resources/Resources.h"
#include "Platform/UI/EventSystem.h"

namespace HiddenObjects {

REGISTER_TYPE(AlphaTest) {
  type.Field("image", &AlphaTest::image)
      .Field("rectTransform", &AlphaTest::rectTransform)
      .Field("canvas", &AlphaTest::canvas);
}

REGISTER_TYPE(AlphaTestClick) {
  type.Field("testOnClick", &AlphaTestClick::testOnClick)
      .Field("testOnFocusIn", &AlphaTestClick::testOnFocusIn)
      .Field("testOnFocusOut", &AlphaTestClick::testOnFocusOut)
      .Method("OnPointerEnter", &AlphaTestClick::ForwardedPointerMessage)
      .Method("OnPointerExit", &AlphaTestClick::ForwardedPointerMessage);
}

void AlphaTest::Awake() {
  // References set in the data win; only unset ones are filled from the object itself. On a plain
  // transform rectTransform stays null, and then every point is accepted.
  if (!image) image = GetComponent<Platform::Image>();
  if (!rectTransform) rectTransform = dynamic_cast<Platform::RectTransform*>(transform());
}

const Platform::AlphaMask* AlphaTest::Mask() {
  Platform::Image* img = image.get();
  const Platform::Sprite* sprite = img ? img->sprite().get() : nullptr;
  if (!sprite) return nullptr;
  // The mask is kept until the sprite's name changes, so a swapped picture is picked up at the
  // next test. After a failed load mask_ is null and the load is tried again at each call. The
  // returned pointer is held by mask_, so do not keep it across calls.
  if (!mask_ || maskName_ != sprite->name) {
    maskName_ = sprite->name;
    mask_ = Platform::Resources::Get().Load<Platform::AlphaMask>(sprite->name);
  }
  return mask_.get();
}

bool AlphaTest::IsAlphaPoint(const Platform::PointerEventData& eventData) { return IsAlphaPointAt(eventData.position); }

bool AlphaTest::IsAlphaPointAt(Platform::Vector2 position) {
  Platform::RectTransform* rect = rectTransform.get();
  const Platform::AlphaMask* mask = Mask();
  if (!rect || !mask) {
    // An item whose picture cannot be read still takes taps on its rectangle:
    // the player can go on, and the log says what is wrong.
    if (!reported_) {
      reported_ = true;
      Platform::Log::Error("AlphaTest at {0}: no readable picture; taps count on the whole rectangle",
                           gameObject()->Path());
    }
    return true;
  }
  // The UI's world space is the reference space: the camera step is the identity.
  Platform::Vector2 local = rect->InverseTransformPoint(position);
  if (Platform::Canvas* c = canvas.get()) {
    float scale = c->scaleFactor();
    // Snaps to whole canvas pixels: at a scale of 2, 10.3 becomes 20.6, rounds to 21 and gives
    // 10.5. The test on scale avoids a division by zero.
    if (scale > 0) local = {std::round(local.x * scale) / scale, std::round(local.y * scale) / scale};
  }
  Platform::Vector2 pivot = rect->pivot();
  // Local coordinates count from the pivot, mask pixels from the edge: on a mask 100 wide with a
  // pivot of 0.5, local x -20 is pixel 30. The mask's size is used and not the rectangle's, so a
  // stretched image would be tested at the wrong pixel.
  const int px = static_cast<int>(local.x + pivot.x * static_cast<float>(mask->width));
  const int py = static_cast<int>(local.y + pivot.y * static_cast<float>(mask->height));
  return mask->At(px, py) > 0;
}

Platform::GameObject* AlphaTest::GetNextObjectTestAlpha(const Platform::PointerEventData& eventData) {
  return GetNextObjectTestAlphaAt(eventData.position);
}

Platform::GameObject* AlphaTest::GetNextObjectTestAlphaAt(Platform::Vector2 position) {
  // Starts at the first hit, not at this object's place among the hits, so the order of RaycastAll
  // alone decides which object is taken.
  for (const Platform::RaycastResult& hit : Platform::EventSystem::Get().RaycastAll(position)) {
    Platform::GameObject* object = hit.gameObject.get();
    if (!object || object == gameObject()) continue;
    auto* test = object->GetComponent<AlphaTest>();
    if (!test || test->IsAlphaPointAt(position)) return object;
  }
  return nullptr;
}

void AlphaTestClick::OnPointerClick(Platform::PointerEventData& data) {
  if (!testOnClick) return;
  Platform::Ref<Platform::Object> argument(&data);
  if (IsAlphaPoint(data)) {
    // The message has a name of its own, so sending it to this same object does not come back into
    // OnPointerClick. For the same reason an object below reacts only if it answers clickMessage;
    // its ordinary click handler is not called.
    gameObject()->SendMessage(clickMessage, argument, Platform::SendMessageOptions::DontRequireReceiver);
    return;
  }
  if (Platform::GameObject* next = GetNextObjectTestAlpha(data))
    next->SendMessage(clickMessage, argument, Platform::SendMessageOptions::DontRequireReceiver);
}

void AlphaTestClick::OnPointerEnter(Platform::PointerEventData& data) {
  if (!testOnFocusIn) return;
  Platform::Ref<Platform::Object> argument(&data);
  if (IsAlphaPoint(data)) {
    gameObject()->SendMessage("OnPointerEnter", argument, Platform::SendMessageOptions::DontRequireReceiver);
    return;
  }
  if (Platform::GameObject* next = GetNextObjectTestAlpha(data)) {
    // Set before the message goes out, so that receivers already see the object that took the
    // pointer.
    data.pointerEnter = next;
    next->SendMessage("OnPointerEnter", argument, Platform::SendMessageOptions::DontRequireReceiver);
  }
}

void AlphaTestClick::OnPointerExit(Platform::PointerEventData& data) {
  if (!testOnFocusOut) return;
  // Goes to this object without an alpha test, whichever object the enter message went to.
  gameObject()->SendMessage("OnPointerExit", Platform::Ref<Platform::Object>(&data),
                            Platform::SendMessageOptions::DontRequireReceiver);
}

}  // namespace HiddenObjects
