#pragma once
// Applies the layout components of a subtree now instead of in the next
// LateUpdate: children first, then the object (its VerticalLayoutGroup
// places the children, its ContentSizeFitter sizes it). For code that reads
// a size right after changing what it holds, or before the components have
// had their first frame.
#include "Platform/Core/RectTransform.h"

namespace Platform {

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
};

}  // namespace Platform
