#pragma once
// Story step: fades a full-screen layer from startAlpha to finishAlpha over
// `time` and goes on at once, without waiting for the fade. This class fades
// the story fade; the derived steps pick the background fade, the flashback
// layer or the scene-switch fade.
#include "GameLogic/Action.h"
#include "Presentation/FadeController.h"

namespace Presentation {

class ActionFadeShow : public GameLogic::Action {
  PLATFORM_OBJECT(ActionFadeShow, GameLogic::Action)

 public:
  float time = 0.2f;
  float startAlpha = 0;
  float finishAlpha = 1;

  void Execute() override;

 protected:
  // The layer faded (null when the scene has none).
  virtual FadeController* Layer() const;
  // Where the layer is called in the log.
  virtual const char* LayerName() const { return "story fade (UIManager.Fade)"; }
  // Before the fade: what the save record keeps of it.
  virtual void Record() {}
};

}  // namespace Presentation
