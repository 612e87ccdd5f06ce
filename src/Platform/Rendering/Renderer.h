#pragma once
// Base of things drawn in the world through the camera (sprite renderers
// now; other kinds may follow). Renderers draw back to front by sorting
// layer (the order of SortingLayers), then sortingOrder, then farther z
// first, then hierarchy order.
#include <string>

#include "Platform/Core/Behaviour.h"

namespace Platform {

class Renderer : public Behaviour {
  PLATFORM_OBJECT(Renderer, Behaviour)

 public:
  static constexpr const char* kDefaultLayer = "Default";

  const std::string& sortingLayerName() const { return sortingLayerName_; }
  // An empty name is the default layer.
  void SetSortingLayerName(std::string name);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // The layer's place in SortingLayers (unknown names count as the default).
  int sortingLayerIndex() const;

 private:
  std::string sortingLayerName_ = kDefaultLayer;
  int sortingOrder_ = 0;
};

}  // namespace Platform
