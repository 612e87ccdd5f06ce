/*
 * Sets the CanvasScaler's match once, in Start; without a scaler it only warns.
 */
#include "SceneFlow/ResolutionCanvasScaler.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/UI/CanvasScaler.h"
#include "SceneFlow/ScreenAspect.h"

namespace SceneFlow {

REGISTER_TYPE(ResolutionCanvasScaler) {
  type.Field("width", &ResolutionCanvasScaler::width).Field("height", &ResolutionCanvasScaler::height);
}

void ResolutionCanvasScaler::Start() {
  auto* scaler = GetComponent<Platform::CanvasScaler>();
  if (!scaler) {
    Platform::Log::Warning("ResolutionCanvasScaler on {0}: the object has no CanvasScaler", gameObject()->Path());
    return;
  }
  // A 1080x2400 screen has aspect 0.45 and gets width; 1080x1920 has 0.5625 and gets height, as
  // does exactly 0.51.
  scaler->SetMatchWidthOrHeight(ScreenAspect() < narrowAspect ? width : height);
}

}  // namespace SceneFlow
