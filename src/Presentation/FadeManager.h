#pragma once
// Holds the full-screen fade used around scene switches (separate from the
// story fade of the top overlay).
#include "Platform/Core/Ref.h"
#include "Platform/Core/SingletonMono.h"
#include "Presentation/FadeController.h"

namespace Presentation {

class FadeManager : public Platform::SingletonMono<FadeManager> {
  PLATFORM_OBJECT(FadeManager, Platform::SingletonMono<FadeManager>)

 public:
  Platform::Ref<Presentation::FadeController> fadeController;

  // Null when there is no manager.
  static Presentation::FadeController* FadeController();
};

}  // namespace Presentation
