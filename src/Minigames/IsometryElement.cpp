/*
 * Wraps a sprite's sorting order, announcing changes to the objects below, and compares elements
 * by height.
 */
#include "Minigames/IsometryElement.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Transform.h"

namespace Minigames {

REGISTER_TYPE(IsometryElement) { type.Field("_renderer", &IsometryElement::_renderer); }

void IsometryElement::Awake() {
  if (!_renderer) _renderer = GetComponent<Platform::SpriteRenderer>();
}

int IsometryElement::Order() const {
  const Platform::SpriteRenderer* r = _renderer.get();
  return r ? r->sortingOrder() : 0;
}

void IsometryElement::SetOrder(int value) {
  Platform::SpriteRenderer* r = _renderer.get();
  // An unchanged order returns early, so being numbered every frame causes no broadcast unless the
  // order really moves.
  if (!r || r->sortingOrder() == value) return;
  r->SetSortingOrder(value);
  gameObject()->BroadcastMessage(orderChangedMessage, Platform::Ref<Platform::Object>(this),
                                 Platform::SendMessageOptions::DontRequireReceiver);
}

// Heights 5 and 2 give -1, placing the higher element first; equal heights give 0.
int IsometryElement::CompareTo(const IsometryElement& other) const {
  const float a = transform()->position().y, b = other.transform()->position().y;
  return -((a > b) - (a < b));
}

}  // namespace Minigames
