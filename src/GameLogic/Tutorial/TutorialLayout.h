#pragma once
// Where the tutorial puts its pieces: under the screen manager's canvas,
// laid out in reference space over, beside or near a target object.
#include <optional>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/RectTransform.h"

namespace GameLogic {

class TutorialLayout {
 public:
  struct Box {
    Platform::Vector2 center;
    Platform::Vector2 size;
  };
  // The parent of overlays, arrows and message windows: the screen
  // manager's object; null (reported) without one.
  static Platform::Transform* Parent(const char* what);
  // The target's rectangle in reference space (its transform's point with a
  // size of 0 when it has no rectangle); none without a target.
  static std::optional<Box> BoxOf(const Platform::GameObject* target);
  // Centres `rect` at `center` with the given size (anchors and pivot in the
  // middle).
  static void Place(Platform::RectTransform& rect, Platform::Vector2 center, Platform::Vector2 size);
};

}  // namespace GameLogic
