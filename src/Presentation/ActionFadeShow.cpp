/*
 * Starts a fade on whatever layer Layer() returns and completes within the same call. Derived
 * steps reuse Execute and override the hooks it calls.
 */
#include "Presentation/ActionFadeShow.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Presentation/UIManager.h"

namespace Presentation {

REGISTER_TYPE(ActionFadeShow) {
  type.Field("time", &ActionFadeShow::time)
      .Field("startAlpha", &ActionFadeShow::startAlpha)
      .Field("finishAlpha", &ActionFadeShow::finishAlpha);
}

FadeController* ActionFadeShow::Layer() const { return UIManager::Fade(); }

void ActionFadeShow::Execute() {
  StartExecution();
  // Runs before the layer is looked up, so the record is made even when there is no layer.
  Record();
  if (FadeController* layer = Layer())
    layer->LiteFadeShow(startAlpha, finishAlpha, time);
  else
    Platform::Log::Error("{0} on {1}: there is no {2} to fade", GetType().Name(), gameObject()->Path(), LayerName());
  CompleteExecution();
}

}  // namespace Presentation
