#pragma once
// Holds the full-screen fade used around scene switches (separate from the
// story fade of the top overlay).
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Presentation/FadeController.h"

namespace Presentation {

class FadeManager : public Platform::Behaviour {
  PLATFORM_OBJECT(FadeManager, Platform::Behaviour)

 public:
  Platform::Ref<Presentation::FadeController> fadeController;

  // The cached manager while it lives, else the first active one in the
  // loaded scenes (null when there is none).
  static FadeManager* Instance();
  // Null when there is no manager.
  static Presentation::FadeController* FadeController();

 protected:
  void OnDestroy() override;
};

}  // namespace Presentation
