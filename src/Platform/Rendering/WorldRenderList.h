#pragma once
// What the camera draws this frame: the sprite renderers, back to front.
// A renderer is listed when it and its object are active and enabled, it
// has a sprite, its colour's alpha is above 0 and it overlaps the view.
// Order: sorting layer, then sortingOrder, then farther z first, then
// hierarchy order (depth first through the loaded scenes).
#include <array>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"

namespace Platform {

class Camera;
class SpriteRenderer;

class WorldRenderList {
 public:
  struct Item {
    Ref<SpriteRenderer> renderer;
    std::array<Vector2, 4> corners;  // world: bottom-left, top-left, top-right, bottom-right
    Color color;
    int layer = 0;
    int order = 0;
  };

  // Without a camera nothing is in view.
  static std::vector<Item> Collect(const Camera* camera);
};

}  // namespace Platform
