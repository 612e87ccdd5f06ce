#pragma once
// Scene loading. Loads and unloads asked for during a frame take effect at
// its end, in the order asked. A single load unloads every loaded scene
// (disable hooks of all its objects, then destroy hooks) except the objects
// kept across loads, then builds the new scene and activates it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Event.h"
#include "Platform/Core/Scene.h"

namespace Platform {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
 public:
  // Builds the detached root objects of a scene by name; false when there is
  // no such scene (nothing may have changed then).
  using SceneBuilder = std::function<bool(const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots)>;

  SceneManager();
  ~SceneManager();

  static SceneManager& Get();

  void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  void UnloadScene(const std::string& name);
  // Loads at once (start-up, tests, tools). Null when the scene is unknown.
  Scene* LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // A new empty loaded scene (tests, code-built scenes); it becomes active
  // when no scene is.
  Scene* CreateScene(const std::string& name);

  Scene* GetActiveScene();
  bool SetActiveScene(Scene* scene);
  // Loaded scenes in load order (the scene of kept objects is not listed).
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  Scene* GetSceneAt(int index) const;
  Scene* GetSceneByName(const std::string& name) const;
  // Loaded scenes, then the scene of objects kept across loads.
  std::vector<Scene*> AllScenes() const;
  Scene& KeptScene() { return *kept_; }
  // The object with exactly this path ("/Root/Child") in the loaded scenes
  // or among the kept objects; null when there is none.
  GameObject* FindObject(std::string_view path) const;
  // Moves a root object into the scene of objects kept across loads.
  void KeepAcrossLoads(GameObject& root);
  bool HasPendingLoads() const { return !pending_.empty(); }

  void SetSceneBuilder(SceneBuilder builder) { builder_ = std::move(builder); }
  // Whether a scene of that name could be loaded, asked without loading it:
  // false, with `why`, for a refused name or one that names no scene.
  using SceneCatalog = std::function<bool(const std::string& name, std::string* why)>;
  void SetSceneCatalog(SceneCatalog catalog) { catalog_ = std::move(catalog); }
  // True when no catalog is set: every name may then be tried.
  bool HasScene(const std::string& name, std::string* why = nullptr) const { return !catalog_ || catalog_(name, why); }

  Event<Scene*, LoadSceneMode> sceneLoaded;
  Event<const std::string&> sceneUnloaded;

  // The end-of-frame step.
  void ProcessPendingLoads();
  // Unloads everything with hooks (normal quit).
  void UnloadAll();
  // Frees everything without hooks (a kill).
  void DropAll();

 private:
  struct Pending {
    std::string name;
    bool unload;
    LoadSceneMode mode;
  };
  void UnloadNow(Scene* scene);

  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> kept_;
  Scene* active_ = nullptr;
  std::vector<Pending> pending_;
  SceneBuilder builder_;
  SceneCatalog catalog_;
};

}  // namespace Platform
