// The automation snapshot's "sceneLoader" (the scene loader's state, null
// without one), "kept" (the root objects kept across scene loads, which
// "scenes" does not list) and "internet" (the internet check, null without
// an InternetConnection).
#include "Platform/Automation/Snapshot.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/SceneManager.h"
#include "SceneFlow/InternetConnection.h"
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
  Platform::Snapshot::RegisterField("internet", []() -> Platform::Json {
    InternetConnection* internet = InternetConnection::Instance();
    if (!internet) return nullptr;
    std::optional<bool> last = internet->LastResult();
    return Platform::Json{{"checking", internet->ChecksRunning()},
                          {"connected", last ? Platform::Json(*last) : Platform::Json(nullptr)}};
  });
  return true;
}();

}  // namespace
}  // namespace SceneFlow
