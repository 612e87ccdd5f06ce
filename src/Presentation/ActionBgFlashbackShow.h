#pragma once
// Story step: fades the flashback layer over the background and records its
// final alpha, so a resumed game is still in the flashback.
#include "Presentation/ActionFadeShow.h"

namespace Presentation {

class ActionBgFlashbackShow : public ActionFadeShow {
  PLATFORM_OBJECT(ActionBgFlashbackShow, ActionFadeShow)

 protected:
  FadeController* Layer() const override;
  const char* LayerName() const override { return "flashback layer (BackgroundsManeger.Flashback)"; }
  void Record() override;
};

}  // namespace Presentation
