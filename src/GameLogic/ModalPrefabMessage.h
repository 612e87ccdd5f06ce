#pragma once
// The root component of a modal pop-up template ("ModalMessages/<name>").
// Taps are ignored for `allowClickDelay` seconds after its first frame;
// then a tap sets `onClickTrigger` on `animator`, whose closing animation
// ends by calling Destroy(). An optional particle effect outlives the
// pop-up by `particleObjectLiveTime` seconds.
//
// A tap reaches it on its own object (and children without a tap handler of
// their own), or through a callback list bound to "OnPointerClick".
#include <string>

#include "Platform/Animation/Animator.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/PointerHandlers.h"

namespace GameLogic {

class ModalPrefabMessage : public Platform::Behaviour, public Platform::IPointerClickHandler {
  PLATFORM_OBJECT(ModalPrefabMessage, Platform::Behaviour)

 public:
  float allowClickDelay = 0.5f;
  Platform::Ref<Platform::Animator> animator;
  std::string onClickTrigger = "Close";
  Platform::Ref<Platform::GameObject> particleObject;
  float particleObjectLiveTime = 1.0f;
  bool isClickAllowed = false;

  void AllowClick() { isClickAllowed = true; }
  // Ignored until AllowClick.
  void OnPointerClick();
  void OnPointerClick(Platform::PointerEventData& data) override;
  // The end of the closing animation.
  void Destroy();

 protected:
  void Start() override;
};

}  // namespace GameLogic
