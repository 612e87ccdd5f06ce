// Resource and scene names: a name the engine accepts never reaches a file
// outside the content folder, by its own letters or by a link inside it.
#include <fstream>

#include "FuzzSupport.h"
#include "Platform/Core/Engine.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Resources/Resources.h"

namespace fs = std::filesystem;

// Feeds each input as a name to the resource lookup and to the scene catalog, and fails when an
// accepted name leads outside the content folder. The first call builds a small content folder in
// the scratch folder, with links that point out of it. Later calls reuse it, so an input depends
// on no earlier one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::Quiet();
  static Platform::Engine engine;
  static const fs::path content = [] {
    const fs::path root = Fuzz::Scratch() / "content";
    fs::create_directories(root / "Resources" / "Text");
    fs::create_directories(root / "Scenes");
    fs::create_directories(Fuzz::Scratch() / "outside");
    std::ofstream(Fuzz::Scratch() / "outside" / "secret.txt") << "secret";
    std::ofstream(root / "Resources" / "Text" / "Strings_en.txt") << "A = b\n";
    std::ofstream(root / "Scenes" / "Life.scene.json") << "{}";
    // The error code keeps a failed link from throwing; the run then goes on without that link.
    std::error_code ec;
    fs::create_directory_symlink(Fuzz::Scratch() / "outside", root / "Resources" / "Out", ec);
    fs::create_symlink(Fuzz::Scratch() / "outside" / "secret.txt", root / "Resources" / "Text" / "Secret.txt", ec);
    Platform::Resources::Get().SetContentRoot(root);
    return root;
  }();
  const std::string name(Fuzz::Text(data, size));
  std::string why;
  if (Platform::Resources::IsValidName(name, &why)) {
    // This check works on letters alone and touches no disk: a name like ../x gives a relative
    // path that begins with two dots.
    const fs::path joined = (content / "Resources" / fs::path(name)).lexically_normal();
    const fs::path relative = joined.lexically_relative(content / "Resources");
    if (!relative.empty() && *relative.begin() == "..") Fuzz::Fail("an accepted name climbs out of Resources");
    static const char* const extensions[] = {".txt", ""};
    if (auto file = Platform::Resources::Get().FindFile(name, extensions)) {
      // Links show only on disk, so the file that was found is checked again here.
      if (!Platform::Resources::IsInside(content, *file, &why)) Fuzz::Fail("a found file lies outside the content");
      if (Platform::Resources::Get().TryLoad<Platform::TextAsset>(name) == nullptr)
        Fuzz::Fail("a found text does not load");
    }
  }
  std::string sceneWhy;
  // The catalog is asked even when IsValidName refused the name, so its own answer is tested.
  if (Platform::DataLoader::SceneCatalog()(name, &sceneWhy)) {
    if (!Platform::Resources::IsInside(content, Platform::DataLoader::SceneFile(name), &why))
      Fuzz::Fail("a scene outside the content is offered");
  }
  return 0;
}
