#pragma once
// Stacks the active children of its object from its top edge down: the
// first child's top lies `paddingTop` below the top, each next one
// `spacing` below the one before. A child keeps its horizontal anchors,
// width and x; its vertical anchors and pivot go to its top edge and its
// height stays its own. Laid out in LateUpdate (and by SetLayoutVertical),
// so a child added during a frame is in place when the frame is drawn.
#include "Platform/Core/Behaviour.h"

namespace Platform {

class VerticalLayoutGroup : public Behaviour {
  PLATFORM_OBJECT(VerticalLayoutGroup, Behaviour)

 public:
  float spacing = 0;
  float paddingTop = 0;
  float paddingBottom = 0;

  // What the children need: the paddings, their heights and the spacing
  // between them.
  float preferredHeight() const;
  // Places the children now.
  void SetLayoutVertical();
  void LateUpdate() override { SetLayoutVertical(); }
};

}  // namespace Platform
