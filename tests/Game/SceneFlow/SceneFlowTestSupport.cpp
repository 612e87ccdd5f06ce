/*
 * Runs an engine whose scenes are built from JSON text in a map instead of from files. The builder
 * and the catalog installed by SetUp look a name up at the time of the load, so scenes may be
 * defined after SetUp. TearDown followed by SetUp gives a new engine and an empty preferences
 * store, while the defined scenes stay in the map. The other methods need the engine or store that
 * SetUp provides.
 */
#include "SceneFlowTestSupport.h"

#include "Persistence/SaveManager.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Prefs/MemoryPreferencesStore.h"
#include "Platform/Prefs/Preferences.h"

namespace SceneFlowTest {

void SceneFlowFixture::SetUp() {
  engine_ = std::make_unique<Platform::Engine>();
  Platform::Preferences::Use(std::make_unique<Platform::MemoryPreferencesStore>());
  engine_->Scenes().SetSceneBuilder(
      [this](const std::string& name, std::vector<std::unique_ptr<Platform::GameObject>>& roots) {
        auto it = scenes_.find(name);
        if (it == scenes_.end()) return false;
        Platform::DataLoader::BuildScene(Platform::Json::parse(it->second), name + ".scene.json", roots);
        return true;
      });
  engine_->Scenes().SetSceneCatalog([this](const std::string& name, std::string* why) {
    if (scenes_.count(name)) return true;
    // The caller may pass null when it does not want the reason.
    if (why) *why = "no scene of that name";
    return false;
  });
}

void SceneFlowFixture::TearDown() { engine_.reset(); }

void SceneFlowFixture::DefineEmptyScene(const std::string& name) {
  DefineScene(name, R"({ "children": [ { "name": "Root" } ] })");
}

Platform::Scene* SceneFlowFixture::LoadNow(const std::string& name) {
  return engine_->Scenes().LoadSceneNow(name, Platform::LoadSceneMode::Single);
}

std::vector<std::string> SceneFlowFixture::LoadedScenes() const {
  std::vector<std::string> names;
  for (int i = 0; i < engine_->Scenes().sceneCount(); ++i) names.push_back(engine_->Scenes().GetSceneAt(i)->name());
  return names;
}

std::vector<std::string> SceneFlowFixture::KeptRoots() const {
  std::vector<std::string> names;
  for (Platform::GameObject* root : engine_->Scenes().KeptScene().GetRootGameObjects()) names.push_back(root->name());
  return names;
}

Persistence::SaveData& SceneFlowFixture::Record() { return Persistence::SaveManager::SaveData(); }

Platform::Json SceneFlowFixture::Stored() {
  auto text = Platform::Preferences::Store().GetString(Persistence::SaveManager::KeyFor(""));
  if (!text) return nullptr;
  return Platform::Json::parse(*text);
}

Platform::GameObject* SceneFlowFixture::Find(const std::string& path) {
  // Drops the leading slash, so the path must not be empty. For /Game/Pools the root is Game and
  // Pools is looked up below it; for /Root there is no further slash and the root itself is
  // returned. The first scene with a root of that name decides, even if the child is missing
  // there.
  std::string rest = path.substr(1);
  size_t slash = rest.find('/');
  std::string root = rest.substr(0, slash);
  for (Platform::Scene* scene : Platform::SceneManager::Get().AllScenes())
    if (Platform::GameObject* r = scene->FindRoot(root))
      return slash == std::string::npos ? r : r->Find(rest.substr(slash + 1));
  return nullptr;
}

}  // namespace SceneFlowTest
