#pragma once
// A poly-line drawn with copies of a segment picture one unit long along x:
// each segment sits on its vertex, turned toward the next and stretched to
// reach it, with an optional marker on every vertex. Copies are made as the
// vertex count grows and only deactivated when it shrinks.
#include <vector>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"

namespace Minigames {

class SegmentedLineBuilder2D : public Platform::Behaviour {
  PLATFORM_OBJECT(SegmentedLineBuilder2D, Platform::Behaviour)

 public:
  Platform::Ref<Platform::GameObject> lineSegment;
  Platform::Ref<Platform::GameObject> point;
  std::vector<Platform::Ref<Platform::GameObject>> lineSegments;
  std::vector<Platform::Ref<Platform::GameObject>> points;
  std::vector<Platform::Vector2> currentSequence;
  int vertexCount = 0;

  Platform::Color currentColor() const { return currentColor_; }
  void SetCurrentColor(Platform::Color color) { currentColor_ = color; }

  void SetVertexCount(int count);
  void SetPosition(int index, Platform::Vector2 position);
  void UpdateLine();

  // The direction of q - p in degrees, in [0, 360); 0 for a vector shorter
  // than 1e-15.
  static float DirectionAngle(Platform::Vector2 delta);

 private:
  Platform::Color currentColor_ = Platform::Color::White();
};

}  // namespace Minigames
