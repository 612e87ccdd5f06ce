#pragma once
// The inventory panel of a puzzle scene: it flies open from the spot that
// opened it to this component's own place and size, and a tap on the
// full-screen blocker (taken only once the panel is open) flies it back into
// that spot.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Subscription.h"
#include "Platform/Core/Transform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/PointerHandlers.h"
#include "Platform/UI/Text.h"

namespace Minigames {

class InventoryActionOpener : public Platform::Behaviour {
  PLATFORM_OBJECT(InventoryActionOpener, Platform::Behaviour)

 public:
  enum class State { Closed, Opening, Open, Closing };

  Platform::Ref<Platform::Transform> inventory;
  Platform::Ref<Platform::Text> textHeader;
  // The full-screen catcher; its click list is the "first trigger entry".
  Platform::Ref<Platform::Button> Blocker;
  float moveTime = 0.2f;
  Platform::Vector3 startScale{0.1f, 0.1f, 1};
  Platform::Ref<Platform::Transform> action;

  // `t`: the spot that opens the panel (an object or one of its components).
  void OnOpen(Platform::Object* t);
  void OnClose(Platform::PointerEventData* data);
  void OnStart();
  void OnFinish();

  State state() const { return state_; }

 private:
  State state_ = State::Closed;
  Platform::Subscription closeListener_;
};

}  // namespace Minigames
