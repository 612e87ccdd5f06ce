/*
 * Compares the screen's aspect with level once, in Start.
 */
#include "SceneFlow/ResolutionScaler.h"

#include "Platform/Core/Transform.h"
#include "SceneFlow/ScreenAspect.h"

namespace SceneFlow {

REGISTER_TYPE(ResolutionScaler) {
  type.Field("level", &ResolutionScaler::level).Field("scale", &ResolutionScaler::scale);
}

void ResolutionScaler::Start() {
  // With the default level of 0 the scale is never changed.
  if (level > ScreenAspect()) transform()->SetLocalScale({scale, scale, 1});
}

}  // namespace SceneFlow
