// The automation snapshot's "sceneLoader" (the scene loader's state, null
// without one) and "kept" (the root objects kept across scene loads, which
// "scenes" does not list).
#include "Platform/Automation/Snapshot.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/SceneManager.h"
#include "SceneFlow/SceneLoader.h"

namespace SceneFlow {
namespace {

[[maybe_unused]] const bool snapshotRegistered = [] {
  Platform::Snapshot::RegisterField("sceneLoader", []() -> Platform::Json {
    SceneLoader* loader = SceneLoader::Instance();
    if (!loader) return nullptr;
    return Platform::Json{{"currentScene", loader->currentScene},
                          {"isFirstStartMainMenu", loader->IsFirstStartMainMenu()}};
  });
  Platform::Snapshot::RegisterField("kept", [] {
    Platform::Json names = Platform::Json::array();
    for (Platform::GameObject* root : Platform::SceneManager::Get().KeptScene().GetRootGameObjects())
      names.push_back(root->name());
    return names;
  });
  return true;
}();

}  // namespace
}  // namespace SceneFlow
