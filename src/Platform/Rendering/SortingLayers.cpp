#include "Platform/Rendering/SortingLayers.h"

#include <algorithm>

#include "Platform/Core/Log.h"
#include "Platform/Rendering/Renderer.h"
#include "Platform/Reflection/Json.h"
#include "Platform/Resources/Resources.h"

namespace Platform {

namespace {

// A layer file is two levels deep; refusing deep nesting before parsing keeps
// a broken file from costing the parser's stack.
bool NestingWithin(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

}  // namespace

SortingLayers::SortingLayers() {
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
  if (std::find(layers.begin(), layers.end(), Renderer::kDefaultLayer) == layers.end())
    layers.insert(layers.begin(), Renderer::kDefaultLayer);
  for (auto& name : layers) {
    if (name.empty() || index_.count(name)) continue;
    index_[name] = static_cast<int>(layers_.size());
    layers_.push_back(std::move(name));
  }
}

int SortingLayers::IndexOf(std::string_view name, const std::string& where) {
  if (auto it = index_.find(name); it != index_.end()) return it->second;
  if (!reported_.count(name)) {
    reported_.emplace(name);
    Log::Warning("Sorting layer \"{0}\"{1} is not in {2}.json; it sorts as \"Default\"", std::string(name),
                 where.empty() ? std::string() : " (on " + where + ")", std::string(kResource));
  }
  return index_.find(Renderer::kDefaultLayer)->second;
}

bool SortingLayers::LoadText(std::string_view text, std::string& error) {
  if (!NestingWithin(text, 8)) {
    error = "nested too deeply to be a layer list";
    return false;
  }
  Json json = Json::parse(text.begin(), text.end(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    error = "not a JSON object";
    return false;
  }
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
