/*
 * Caches the image in Start and shifts its texture offset every frame; without an image, Update
 * does nothing.
 */
#include "ObjectsExtensionMethods/SpriteTextureScroller.h"

#include <cmath>

#include "Platform/Core/GameObject.h"
#include "Platform/Time/Time.h"

namespace ObjectsExtensionMethods {

REGISTER_TYPE(SpriteTextureScroller) { type.Field("scrollSpeed", &SpriteTextureScroller::scrollSpeed); }

void SpriteTextureScroller::Start() { rend = GetComponent<Platform::Image>(); }

void SpriteTextureScroller::Update() {
  Platform::Image* image = rend.get();
  if (!image) return;
  const float dt = Platform::Time::deltaTime();
  const Platform::Vector2 offset = image->mainTextureOffset();
  // Whole turns are dropped before the step is added: 1.05 with a step of 0.1 becomes 0.15. fmod
  // keeps the sign, so negative speeds work too.
  image->SetMainTextureOffset(
      {std::fmod(offset.x, 1.0f) + scrollSpeed.x * dt, std::fmod(offset.y, 1.0f) + scrollSpeed.y * dt});
}

}  // namespace ObjectsExtensionMethods
