// Scene and template files: any text loads (with errors) or is refused,
// and whatever was built writes a text that builds into the same text.
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Data/Serializer.h"
#include "Platform/Data/Template.h"
#include "Platform/Resources/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::Quiet();
  static Platform::Engine engine;
  static const bool content = [] {
    // Template names in the input resolve against the game's own content.
    Platform::Resources::Get().SetContentRoot(std::filesystem::path(STORYGAME_SOURCE_DIR) / "content");
    return true;
  }();
  (void)content;
  Platform::Json json;
  if (!Platform::ParseJsonText(std::string(Fuzz::Text(data, size)), "Fuzz.scene.json", json)) return 0;

  std::vector<std::unique_ptr<Platform::GameObject>> roots;
  Platform::DataLoader::BuildScene(json, "Fuzz.scene.json", roots);

  std::unique_ptr<Platform::GameObject> root = Platform::DataLoader::BuildObject(json, "Fuzz.prefab.json");
  if (!root) return 0;
  const std::string written = Platform::Serializer::ToText(Platform::Serializer::WriteObject(*root));
  Platform::Json reread;
  if (!Platform::ParseJsonText(written, "Written.prefab.json", reread)) Fuzz::Fail("a written object is not JSON");
  std::unique_ptr<Platform::GameObject> again = Platform::DataLoader::BuildObject(reread, "Written.prefab.json");
  if (!again) Fuzz::Fail("a written object does not build");
  const std::string rewritten = Platform::Serializer::ToText(Platform::Serializer::WriteObject(*again));
  if (rewritten != written) {
    std::fprintf(stderr, "written:\n%.3000s\nwritten again:\n%.3000s\n", written.c_str(), rewritten.c_str());
    Fuzz::Fail("writing, reading and writing again gives another text");
  }
  return 0;
}
