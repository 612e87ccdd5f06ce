#pragma once
// Story step: fades the scene-switch fade (the one used around scene loads).
#include "Presentation/ActionFadeShow.h"

namespace Presentation {

class ActionSceneFadeShow : public ActionFadeShow {
  PLATFORM_OBJECT(ActionSceneFadeShow, ActionFadeShow)

 protected:
  FadeController* Layer() const override;
  const char* LayerName() const override { return "scene-switch fade (FadeManager.FadeController)"; }
};

}  // namespace Presentation
