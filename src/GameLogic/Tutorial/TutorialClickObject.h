#pragma once
// A tutorial overlay in front of a target: a tap on it goes on to the target
// as if the target itself had been tapped, and then every overlay goes. The
// list of overlays that have a target lives for the run (across scenes); an
// overlay destroyed some other way (its scene unloads) leaves it too.
#include <vector>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/PointerHandlers.h"

namespace GameLogic {

class TutorialClickObject : public Platform::Behaviour, public Platform::IPointerClickHandler {
  PLATFORM_OBJECT(TutorialClickObject, Platform::Behaviour)

 public:
  Platform::Ref<Platform::GameObject> objectTarget;

  Platform::GameObject* ObjectTarget() const { return objectTarget.get(); }
  // Also puts the overlay on the shared list.
  void SetObjectTarget(Platform::GameObject* target);

  // The live overlays given a target and not yet removed, in the order they
  // got it.
  static std::vector<TutorialClickObject*> tutorialClickObjects();
  static bool IsTutorialClickObjectPresent();

  void OnPointerClick(Platform::PointerEventData& eventData) override;

 protected:
  void OnDestroy() override;
};

}  // namespace GameLogic
