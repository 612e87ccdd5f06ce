/*
 * Exposes a renderer's sorting layer and order to data files and resolves the layer name to its
 * index. Both go through their setters, so an empty layer name in a file becomes the default one.
 */
#include "Platform/Rendering/Renderer.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Rendering/SortingLayers.h"

namespace Platform {

REGISTER_TYPE(Renderer) {
  type.Property(
          "sortingLayerName", [](const Renderer& r) { return r.sortingLayerName(); },
          [](Renderer& r, std::string v) { r.SetSortingLayerName(std::move(v)); })
      .Property(
          "sortingOrder", [](const Renderer& r) { return r.sortingOrder(); },
          [](Renderer& r, int v) { r.SetSortingOrder(v); })
      .Method("SetSortingOrder", &Renderer::SetSortingOrder);
}

void Renderer::SetSortingLayerName(std::string name) {
  sortingLayerName_ = name.empty() ? std::string(kDefaultLayer) : std::move(name);
}

int Renderer::sortingLayerIndex() const {
  // The index is looked up on each call, so it follows later changes to the layer list. The
  // object's path only serves the warning about an unknown name.
  return SortingLayers::Get().IndexOf(sortingLayerName_, gameObject() ? gameObject()->Path() : std::string());
}

}  // namespace Platform
