/*
 * Lays out pooled copies of a segment and a marker along a list of vertices. Callers set the
 * vertex count, then the positions, then call UpdateLine, which is the step that moves, paints and
 * shows the copies. Changing the count, a position or the colour has no visible effect on a drawn
 * line until then.
 */
#include "Minigames/SegmentedLineBuilder2D.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Log.h"
#include "Platform/Core/Transform.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Rendering/SpriteRenderer.h"
#include "Platform/UI/Graphic.h"

namespace Minigames {

REGISTER_TYPE(SegmentedLineBuilder2D) {
  type.Field("lineSegment", &SegmentedLineBuilder2D::lineSegment)
      .Field("point", &SegmentedLineBuilder2D::point)
      .Field("currentSequence", &SegmentedLineBuilder2D::currentSequence)
      .Field("vertexCount", &SegmentedLineBuilder2D::vertexCount)
      .Method("SetVertexCount", &SegmentedLineBuilder2D::SetVertexCount)
      .Method("UpdateLine", &SegmentedLineBuilder2D::UpdateLine);
}

namespace {

constexpr float kDegrees = 57.29577951308232f;

// Handles both UI graphics and world sprites, so a template may be either kind.
void Paint(Platform::GameObject* object, Platform::Color color) {
  if (auto* graphic = object->GetComponent<Platform::Graphic>()) graphic->SetColor(color);
  if (auto* sprite = object->GetComponent<Platform::SpriteRenderer>()) sprite->SetColor(color);
}

// Copies of `source` beside it until `list` holds `count`.
void Grow(std::vector<Platform::Ref<Platform::GameObject>>& list, Platform::GameObject* source, int count) {
  while (static_cast<int>(list.size()) < count) {
    Platform::GameObject* copy = Platform::Instantiate(*source, source->transform()->parent(), false);
    // A failed copy ends the loop and leaves the list short, which is why UpdateLine checks an
    // index against each list's size.
    if (!copy) return;
    list.emplace_back(copy);
  }
}

}  // namespace

// The arc cosine alone covers 0 to 180, so downward vectors are mirrored: (0, -1) gives 90, then
// 360 - 90 = 270. The clamp keeps a ratio rounded just past 1 from turning into NaN.
float SegmentedLineBuilder2D::DirectionAngle(Platform::Vector2 delta) {
  const double length = std::sqrt(static_cast<double>(delta.x) * delta.x + static_cast<double>(delta.y) * delta.y);
  if (length < 1e-15) return 0;
  // The unsigned angle to the x axis, mirrored for vectors pointing down.
  float angle = static_cast<float>(std::acos(std::clamp(delta.x / length, -1.0, 1.0))) * kDegrees;
  if (delta.y < 0) angle = 360 - angle;
  return angle;
}

// Negative counts become 0. The lists only grow here, so a smaller count keeps the old copies and
// positions for reuse.
void SegmentedLineBuilder2D::SetVertexCount(int count) {
  vertexCount = std::max(count, 0);
  if (Platform::GameObject* segment = lineSegment.get())
    Grow(lineSegments, segment, vertexCount);
  else
    Platform::Log::Error("SegmentedLineBuilder2D at {0}: no segment template (lineSegment)", gameObject()->Path());
  if (Platform::GameObject* marker = point.get()) Grow(points, marker, vertexCount);
  while (static_cast<int>(currentSequence.size()) < vertexCount) currentSequence.emplace_back();
}

void SegmentedLineBuilder2D::SetPosition(int index, Platform::Vector2 position) {
  // The bound is the stored sequence, not vertexCount, so after the count shrinks the higher
  // vertices can still be written.
  if (index < 0 || index >= static_cast<int>(currentSequence.size())) {
    Platform::Log::Error("SegmentedLineBuilder2D at {0}: no vertex {1} (the line has {2})", gameObject()->Path(), index,
                         currentSequence.size());
    return;
  }
  currentSequence[static_cast<size_t>(index)] = position;
}

// For vertices (0, 0), (3, 0) and (3, 4), segment 0 gets length 3 at 0 degrees and segment 1
// length 4 at 90 degrees.
void SegmentedLineBuilder2D::UpdateLine() {
  // Both are public fields and can differ, so the smaller one bounds the loop.
  const int count = std::min<int>(vertexCount, static_cast<int>(currentSequence.size()));
  for (int i = 0; i < count; ++i) {
    const Platform::Vector2 p = currentSequence[static_cast<size_t>(i)];
    // The last vertex has no successor and pairs with itself; its segment is scaled to zero
    // length, while its marker still shows.
    const Platform::Vector2 q = i + 1 < count ? currentSequence[static_cast<size_t>(i + 1)] : p;
    const Platform::Vector2 d = q - p;
    if (i < static_cast<int>(lineSegments.size()))
      if (Platform::GameObject* segment = lineSegments[static_cast<size_t>(i)].get()) {
        Platform::Transform* t = segment->transform();
        t->SetPosition({p.x, p.y, 0});
        t->SetRotation(DirectionAngle(d));
        t->SetLocalScale({d.Length(), 1, 1});
        segment->SetActive(true);
        Paint(segment, currentColor_);
      }
    if (point && i < static_cast<int>(points.size()))
      if (Platform::GameObject* marker = points[static_cast<size_t>(i)].get()) {
        marker->transform()->SetPosition({p.x, p.y, 0});
        marker->SetActive(true);
        Paint(marker, currentColor_);
      }
  }
  // Copies beyond the current count may still be active from a longer line, so they are switched
  // off here.
  for (size_t i = static_cast<size_t>(std::max(count, 0)); i < lineSegments.size(); ++i)
    if (Platform::GameObject* segment = lineSegments[i].get()) segment->SetActive(false);
  for (size_t i = static_cast<size_t>(std::max(count, 0)); i < points.size(); ++i)
    if (Platform::GameObject* marker = points[i].get()) marker->SetActive(false);
}

}  // namespace Minigames
