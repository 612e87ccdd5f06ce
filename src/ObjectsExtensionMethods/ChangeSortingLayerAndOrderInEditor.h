#pragma once
// A sorting aid for laying out scenes: SetLayerAndOrder gives the renderers
// below its object its own renderer's sorting layer and shifts their sorting
// orders by `sortingOrderDelta`, remembering how to undo the last shift. It
// has no business in the running game: before its first frame it reports
// itself and removes itself.
#include "Platform/Core/Behaviour.h"

namespace ObjectsExtensionMethods {

class ChangeSortingLayerAndOrderInEditor : public Platform::Behaviour {
  PLATFORM_OBJECT(ChangeSortingLayerAndOrderInEditor, Platform::Behaviour)

 public:
  bool setMyRendererSortingLayer = false;
  int sortingOrderDelta = 0;
  int revertSortingOrderDelta = 0;

  void SetLayerAndOrder();

  void Start() override;
};

}  // namespace ObjectsExtensionMethods
