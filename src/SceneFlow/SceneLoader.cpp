/*
 * Funnels its scene switches through SwitchTo, which broadcasts the message and then loads the
 * scene in Single mode. The static methods find the instance with Require and hand over to the
 * instance methods; the registered ones do the same work for calls by name. currentScene and the
 * save data's field of the same name hold the scene to return to: LoadScene writes both and saves,
 * ReloadScene with a name changes only the member, and Awake copies the record into it at the
 * start.
 */
#include "SceneFlow/SceneLoader.h"

#include <vector>

#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Messages/Messages.h"

namespace SceneFlow {

// The names differ from the C++ methods where those are overloaded: "Load" runs LoadByName and
// "Reload" runs ReloadByName, both of which accept an empty name.
REGISTER_TYPE(SceneLoader) {
  type.Field("currentScene", &SceneLoader::currentScene)
      .Field("isFirstStartMainMenu", &SceneLoader::isFirstStartMainMenu)
      .Method("Load", &SceneLoader::LoadByName)
      .Method("LoadCurrent", &SceneLoader::LoadCurrentScene)
      .Method("LoadCurrentScene", &SceneLoader::LoadCurrentScene)
      .Method("LoadMainMenu", &SceneLoader::LoadMainMenuScene)
      .Method("Reload", &SceneLoader::ReloadByName)
      .Method("ReloadScene", &SceneLoader::ReloadByName)
      .Method("SetIsFirstStartMainMenu", &SceneLoader::SetIsFirstStartMainMenu);
}

void SceneLoader::Awake() {
  Platform::DontDestroyOnLoad(gameObject());
  // A reference into the save data, so assigning defaultScene to it below also changes the record
  // in memory; Awake itself calls no save.
  std::string& saved = Persistence::SaveManager::SaveData().currentScene;
  // An empty record, or one naming the main menu, leaves currentScene as it was; LoadCurrentScene
  // falls back to "Life" while it is empty.
  if (saved.empty() || !CanBeCurrent(saved)) return;
  std::string why;
  if (Platform::SceneManager::Get().HasScene(saved, &why)) {
    currentScene = saved;
    return;
  }
  // A scene of an older build, or an edited record: play would lead
  // nowhere on every start, so the story scene takes its place.
  Platform::Log::Warning(
      "SceneLoader: the save record's current scene \"{0}\" cannot be loaded ({1}); the story "
      "scene {2} is the current scene instead",
      saved, why, defaultScene);
  currentScene = defaultScene;
  saved = defaultScene;
}

bool SceneLoader::CanBeCurrent(const std::string& sceneName) const {
  if (sceneName != mainMenuScene) return true;
  Platform::Log::Warning("SceneLoader: the main menu is never the current scene; the current scene stays \"{0}\"",
                         currentScene);
  return false;
}

void SceneLoader::LoadScene(const std::string& sceneName, bool isCurrentSet) {
  if (isCurrentSet && CanBeCurrent(sceneName)) {
    currentScene = sceneName;
    Persistence::SaveManager::SaveData().currentScene = sceneName;
  }
  // Saves after the record is updated, so the saved game names the new scene. It also runs when
  // the scene is not remembered: LoadScene("MainMenu", false) saves with the last playing scene
  // still in the record.
  Persistence::SaveManager::SaveGame();
  SwitchTo(sceneName);
}

void SceneLoader::ReloadScene(const std::string& sceneName) {
  // Refusing the main menu only keeps it from being remembered; the switch still happens.
  if (CanBeCurrent(sceneName)) currentScene = sceneName;
  SwitchTo(sceneName);
}

void SceneLoader::ReloadScene() {
  Platform::Scene* active = Platform::SceneManager::Get().GetActiveScene();
  if (!active || active->name().empty()) {
    Platform::Log::Error("SceneLoader: there is no active scene to reload");
    return;
  }
  SwitchTo(active->name());
}

// Both branches yield a new string, so a receiver that changes currentScene during the broadcast
// cannot alter the name being loaded.
void SceneLoader::LoadCurrentScene() { SwitchTo(currentScene.empty() ? std::string(defaultScene) : currentScene); }

void SceneLoader::SwitchTo(const std::string& sceneName) {
  Platform::Log::Info("SceneLoader: loading scene {0} (current scene \"{1}\")", sceneName, currentScene);
  // Copied first: a receiver may destroy objects (which only takes effect at
  // the end of the frame, but the root lists are not ours to walk while
  // others change them).
  std::vector<Platform::Ref<Platform::GameObject>> roots;
  for (Platform::Scene* scene : Platform::SceneManager::Get().AllScenes())
    for (Platform::GameObject* root : scene->GetRootGameObjects()) roots.emplace_back(root);
  // Each Ref is tested again because an earlier receiver may have removed a later root.
  for (const auto& root : roots)
    if (root && root->activeInHierarchy())
      Platform::Messages::Broadcast(*root, beforeLevelLoadingMessage, {},
                                    Platform::SendMessageOptions::DontRequireReceiver);
  // Comes after the broadcast, since Single mode replaces the loaded scenes and the receivers in
  // them.
  Platform::SceneManager::Get().LoadScene(sceneName, Platform::LoadSceneMode::Single);
}

void SceneLoader::LoadByName(const std::string& sceneName) {
  LoadScene(sceneName.empty() ? std::string(defaultScene) : sceneName, true);
}

void SceneLoader::LoadMainMenuScene() { LoadScene(mainMenuScene, false); }

void SceneLoader::ReloadByName(const std::string& sceneName) {
  if (sceneName.empty())
    ReloadScene();
  else
    ReloadScene(sceneName);
}

SceneLoader* SceneLoader::Require(const char* what, const std::string& sceneName) {
  SceneLoader* loader = Instance();
  if (!loader)
    Platform::Log::Error("SceneLoader.{0}({1}): there is no scene loader in the loaded scenes; nothing is loaded", what,
                         sceneName);
  return loader;
}

void SceneLoader::Load() {
  if (SceneLoader* loader = Require("Load", defaultScene)) loader->LoadScene(defaultScene, true);
}

void SceneLoader::Load(const std::string& sceneName) {
  if (SceneLoader* loader = Require("Load", sceneName)) loader->LoadScene(sceneName, true);
}

void SceneLoader::LoadCurrent() {
  if (SceneLoader* loader = Require("LoadCurrent", "")) loader->LoadCurrentScene();
}

void SceneLoader::LoadMainMenu() {
  if (SceneLoader* loader = Require("LoadMainMenu", "")) loader->LoadMainMenuScene();
}

void SceneLoader::Reload(const std::string& sceneName) {
  if (SceneLoader* loader = Require("Reload", sceneName)) loader->ReloadScene(sceneName);
}

void SceneLoader::Reload() {
  if (SceneLoader* loader = Require("Reload", "")) loader->ReloadScene();
}

}  // namespace SceneFlow
