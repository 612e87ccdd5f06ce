#pragma once
// Scrolls the picture of the image on its own object: every frame the
// image's texture offset moves by `scrollSpeed` x the frame's scaled time
// (in picture widths and heights a second), kept below one turn so it never
// loses precision. The image wraps the picture around (see Platform::Image).
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Image.h"

namespace ObjectsExtensionMethods {

class SpriteTextureScroller : public Platform::Behaviour {
  PLATFORM_OBJECT(SpriteTextureScroller, Platform::Behaviour)

 public:
  Platform::Vector2 scrollSpeed;
  Platform::Ref<Platform::Image> rend;

  void Start() override;
  void Update() override;
};

}  // namespace ObjectsExtensionMethods
