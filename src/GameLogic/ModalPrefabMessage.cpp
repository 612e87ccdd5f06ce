/*
 * Runs a pop-up from its first frame to its removal. Start schedules AllowClick by name, and both
 * OnPointerClick overloads meet at one gate on isClickAllowed. A tap that passes the gate hands
 * over to the animator, which has to call Destroy at the end of its closing animation; without an
 * animator the tap calls Destroy directly.
 */
#include "GameLogic/ModalPrefabMessage.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Transform.h"

namespace GameLogic {

// Start reaches AllowClick through its registered name, so the two strings must stay equal. The
// cast picks the overload without arguments.
REGISTER_TYPE(ModalPrefabMessage) {
  type.Field("allowClickDelay", &ModalPrefabMessage::allowClickDelay)
      .Field("animator", &ModalPrefabMessage::animator)
      .Field("onClickTrigger", &ModalPrefabMessage::onClickTrigger)
      .Field("particleObject", &ModalPrefabMessage::particleObject)
      .Field("particleObjectLiveTime", &ModalPrefabMessage::particleObjectLiveTime)
      .Field("isClickAllowed", &ModalPrefabMessage::isClickAllowed)
      .Method("AllowClick", &ModalPrefabMessage::AllowClick)
      .Method("OnPointerClick", static_cast<void (ModalPrefabMessage::*)()>(&ModalPrefabMessage::OnPointerClick))
      .Method("Destroy", &ModalPrefabMessage::Destroy);
}

void ModalPrefabMessage::Start() { Invoke("AllowClick", allowClickDelay); }

void ModalPrefabMessage::OnPointerClick(Platform::PointerEventData&) { OnPointerClick(); }

void ModalPrefabMessage::OnPointerClick() {
  if (!isClickAllowed) return;
  if (!animator) {
    // Without its closing animation the pop-up would hold the story for
    // good; it goes at once instead.
    Platform::Log::Error("ModalPrefabMessage at {0} has no animator for \"{1}\"; closing it at once",
                         gameObject()->Path(), onClickTrigger);
    Destroy();
    return;
  }
  animator->SetTrigger(onClickTrigger);
}

void ModalPrefabMessage::Destroy() {
  // Detached first, because destroying the pop-up would take its children along and cut the effect
  // short.
  if (Platform::GameObject* particles = particleObject.get()) {
    particles->transform()->SetParent(nullptr);
    Platform::Destroy(particles, particleObjectLiveTime);
  }
  Platform::Destroy(gameObject());
}

}  // namespace GameLogic
