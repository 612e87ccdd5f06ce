#pragma once
// The sorting layers of world renderers, back to front, for one run. They
// come from the resource "Rendering/SortingLayers"
// (content/Resources/Rendering/SortingLayers.json):
//   { "layers": ["Background", "Default", "Items", "Panel"] }
// Without that file there is one layer, "Default". "Default" is always a
// layer: when the file leaves it out it goes first. A renderer naming a
// layer that is not listed is reported once per name and sorts as
// "Default".
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Engine.h"

namespace Platform {

class SortingLayers : public EngineService {
 public:
  static constexpr const char* kResource = "Rendering/SortingLayers";

  SortingLayers();
  static SortingLayers& Get() { return Engine::Current().Service<SortingLayers>(); }

  const std::vector<std::string>& layers() const { return layers_; }
  // Replaces the list (duplicates and empty names are dropped).
  void SetLayers(std::vector<std::string> layers);
  // The layer's index; an unknown name is reported once (naming `where`)
  // and gets the index of "Default".
  int IndexOf(std::string_view name, const std::string& where = {});
  // Reads a layer file's text; false (with `error`) when it is not usable,
  // and then nothing changes.
  bool LoadText(std::string_view text, std::string& error);

 private:
  std::vector<std::string> layers_;
  std::map<std::string, int, std::less<>> index_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace Platform
