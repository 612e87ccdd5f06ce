#pragma once
// What the camera draws this frame: the sprite renderers and the particles
// of particle systems, back to front. A renderer is listed when it and its
// object are active and enabled, it has a sprite, its colour's alpha is
// above 0 and it overlaps the view; a particle system's particles are
// listed one item each, in the order they were emitted, under the same
// rules. Order: sorting layer, then sortingOrder, then farther z first, then
// hierarchy order (depth first through the loaded scenes).
#include <array>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"

namespace Platform {

class Camera;
class Renderer;
class Sprite;

class WorldRenderList {
 public:
  struct Item {
    Ref<Renderer> renderer;
    const Sprite* sprite = nullptr;  // the renderer's, valid for this frame
    std::array<Vector2, 4> corners;  // world: bottom-left, top-left, top-right, bottom-right
    Color color;
    bool flipX = false;
    bool flipY = false;
    int layer = 0;
    int order = 0;
  };

  // Without a camera nothing is in view.
  static std::vector<Item> Collect(const Camera* camera);
};

}  // namespace Platform
