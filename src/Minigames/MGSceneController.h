#pragma once
// A mini-game scene of its own ("MG2048"): a frame after the scene starts it
// runs the opener on its object, and once the window has closed (a win paid out, a
// skip) it fades out and goes back to the story. The exit window leaves by
// itself while the mini-game window stays open, so the two never both load.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/Routines/Routine.h"

namespace Minigames {

class ActionMGOpener;

class MGSceneController : public Platform::Behaviour {
  PLATFORM_OBJECT(MGSceneController, Platform::Behaviour)

 public:
  Platform::Ref<ActionMGOpener> opener;
  float fadeTime = 1.5f;

 protected:
  void Start() override;

 private:
  Platform::Routine Run();
};

}  // namespace Minigames
