#pragma once
// Story step: fades the background fade layer (dimming the background only) and
// records its final alpha, so a resumed game shows the same dimming.
#include "Presentation/ActionFadeShow.h"

namespace Presentation {

class ActionBgFadeShow : public ActionFadeShow {
  PLATFORM_OBJECT(ActionBgFadeShow, ActionFadeShow)

 protected:
  FadeController* Layer() const override;
  const char* LayerName() const override { return "background fade (BackgroundsManeger.Fade)"; }
  void Record() override;
};

}  // namespace Presentation
