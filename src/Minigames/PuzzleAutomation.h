#pragma once
// Where a player's finger would go in a puzzle scene, for the snapshot field
// `puzzle`, scripts and the autoplay: a point that picks a picture up, and
// a point where dropping it counts for its target.
#include <optional>

#include "Minigames/DragObjectBase.h"
#include "Platform/Core/Math.h"

namespace Minigames {

class PuzzleAutomation {
 public:
  // An opaque point of the picture whose press starts this picture's drag
  // (nothing in front takes it), nearest its centre; none while it cannot be
  // dragged (placed, on its way home, hidden) or when it is covered.
  static std::optional<Platform::Vector2> GrabPoint(DragObjectBase& piece);
  // A point over the target where the drop counts (the target is the
  // front-most object there once the picture is lifted, and its own
  // transparent pixels are avoided); none without a visible target.
  static std::optional<Platform::Vector2> DropPoint(DragObjectBase& piece);
};

}  // namespace Minigames
