/*
 * Keeps the ordered list of sorting layers and a name-to-index map that SetLayers rebuilds
 * together. The constructor installs the default layer, then tries the layer file through
 * LoadText, which replaces the list only after the whole text has been accepted.
 */
#include "Platform/Rendering/SortingLayers.h"

#include <algorithm>

#include "Platform/Core/Log.h"
#include "Platform/Reflection/Json.h"
#include "Platform/Reflection/JsonText.h"
#include "Platform/Rendering/Renderer.h"
#include "Platform/Resources/Resources.h"

namespace Platform {

SortingLayers::SortingLayers() {
  // Comes first so that a missing or refused file still leaves the default layer in place. A
  // missing file is not reported.
  SetLayers({});
  auto file = Resources::Get().TryLoad<TextAsset>(kResource);
  if (!file) return;
  std::string error;
  if (!LoadText(file->text, error))
    Log::Error("Sorting layers in {0}: {1}; using the single layer \"Default\"", std::string(kResource) + ".json",
               error);
}

void SortingLayers::SetLayers(std::vector<std::string> layers) {
  layers_.clear();
  index_.clear();
  // The default layer goes to the front only when the list lacks it: Back, Front becomes Default
  // 0, Back 1, Front 2. A listed Default keeps its place.
  if (std::find(layers.begin(), layers.end(), Renderer::kDefaultLayer) == layers.end())
    layers.insert(layers.begin(), Renderer::kDefaultLayer);
  for (auto& name : layers) {
    if (name.empty() || index_.count(name)) continue;
    // The index is taken before the push, so it equals the name's position. Empty names and
    // repeats were skipped, leaving no gaps.
    index_[name] = static_cast<int>(layers_.size());
    layers_.push_back(std::move(name));
  }
}

int SortingLayers::IndexOf(std::string_view name, const std::string& where) {
  if (auto it = index_.find(name); it != index_.end()) return it->second;
  // Each unknown name is reported once, with the first object that used it, since renderers may
  // ask again and again.
  if (!reported_.count(name)) {
    reported_.emplace(name);
    Log::Warning("Sorting layer \"{0}\"{1} is not in {2}.json; it sorts as \"Default\"", std::string(name),
                 where.empty() ? std::string() : " (on " + where + ")", std::string(kResource));
  }
  // SetLayers always enters the default layer, so this lookup finds an entry.
  return index_.find(Renderer::kDefaultLayer)->second;
}

bool SortingLayers::LoadText(std::string_view text, std::string& error) {
  // A layer file is two levels deep.
  std::string why;
  auto parsed = JsonText::Parse(text, why, 8);
  if (!parsed || !parsed->is_object()) {
    error = parsed ? "not a JSON object" : why;
    return false;
  }
  Json& json = *parsed;
  // Names collect in a local list, so an error halfway through leaves the current layers
  // unchanged. An empty object is accepted and gives just the default layer.
  std::vector<std::string> layers;
  for (auto& [key, value] : json.items()) {
    if (key != "layers") {
      error = "unknown key \"" + key + "\"";
      return false;
    }
    if (!value.is_array()) {
      error = "\"layers\" must be a list of names";
      return false;
    }
    for (size_t i = 0; i < value.size(); ++i) {
      if (!value[i].is_string() || value[i].get<std::string>().empty()) {
        error = "layers[" + std::to_string(i) + "] is not a layer name";
        return false;
      }
      layers.push_back(value[i].get<std::string>());
    }
  }
  SetLayers(std::move(layers));
  return true;
}

}  // namespace Platform
