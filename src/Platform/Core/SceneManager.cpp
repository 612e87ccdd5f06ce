/*
 * Owns the loaded scenes and a separate scene of kept objects, and turns load and unload requests
 * into hook calls and moves of ownership. LoadScene and UnloadScene only queue;
 * ProcessPendingLoads drains the queue through LoadSceneNow and UnloadNow. A builder supplies
 * detached roots, which are all given their scene before the first is activated. active_ points
 * into scenes_, so whatever removes a scene must also move or clear it.
 */
#include "Platform/Core/SceneManager.h"

#include <algorithm>

#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Lifecycle.h"
#include "Platform/Core/Log.h"

namespace Platform {

// The kept scene counts as loaded from the start but stays out of scenes_, so a single load passes
// it by.
SceneManager::SceneManager() : kept_(std::make_unique<Scene>("DontDestroyOnLoad")) { kept_->loaded_ = true; }

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Get() { return Engine::Current().Scenes(); }

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { pending_.push_back({name, false, mode}); }

void SceneManager::UnloadScene(const std::string& name) { pending_.push_back({name, true, LoadSceneMode::Single}); }

Scene* SceneManager::CreateScene(const std::string& name) {
  scenes_.push_back(std::make_unique<Scene>(name));
  Scene* scene = scenes_.back().get();
  scene->loaded_ = true;
  if (!active_) active_ = scene;
  return scene;
}

// Can change state: with no active scene it settles on the oldest loaded one, or adds an empty
// scene to the list.
Scene* SceneManager::GetActiveScene() {
  if (!active_) {
    // There is always a scene to put new objects in.
    if (!scenes_.empty())
      active_ = scenes_.front().get();
    else
      active_ = CreateScene("Untitled");
  }
  return active_;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  // The kept scene is refused, or new roots put in the active scene would outlive single loads.
  if (!scene || !scene->loaded_ || scene == kept_.get()) return false;
  active_ = scene;
  return true;
}

Scene* SceneManager::GetSceneAt(int index) const {
  if (index < 0 || index >= sceneCount()) return nullptr;
  return scenes_[static_cast<size_t>(index)].get();
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (const auto& s : scenes_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::AllScenes() const {
  std::vector<Scene*> all;
  for (const auto& s : scenes_) all.push_back(s.get());
  all.push_back(kept_.get());
  return all;
}

GameObject* SceneManager::FindObject(std::string_view path) const {
  if (path.empty() || path.front() != '/') return nullptr;
  std::string_view rest = path.substr(1);
  size_t slash = rest.find('/');
  // For "/A/B/C" rest is "A/B/C", slash is 1 and rootName is "A"; without a slash, npos makes
  // substr take all of rest.
  std::string_view rootName = rest.substr(0, slash);
  for (Scene* scene : AllScenes()) {
    for (const auto& candidate : scene->roots_) {
      if (candidate->name() != rootName) continue;
      if (slash == std::string_view::npos) return candidate.get();
      // When the child path fails, the search goes on, since a later root may have the same name.
      if (GameObject* found = candidate->Find(rest.substr(slash + 1))) return found;
    }
  }
  return nullptr;
}

void SceneManager::KeepAcrossLoads(GameObject& root) {
  if (root.parent_ || root.scene_ == kept_.get()) return;
  if (!root.scene_) {
    Log::Error("DontDestroyOnLoad: {0} is not in a scene", root.name());
    return;
  }
  auto& roots = root.scene_->roots_;
  for (auto it = roots.begin(); it != roots.end(); ++it) {
    if (it->get() == &root) {
      // Ownership is taken out before the erase, which would otherwise destroy the object.
      std::unique_ptr<GameObject> owned = std::move(*it);
      roots.erase(it);
      owned->scene_ = kept_.get();
      kept_->roots_.push_back(std::move(owned));
      return;
    }
  }
}

void SceneManager::UnloadNow(Scene* scene) {
  // Every object's disable hooks, then every destroy hook, then the memory.
  for (size_t i = 0; i < scene->roots_.size(); ++i)
    if (scene->roots_[i]->activeInHierarchy_) Lifecycle::Deactivate(*scene->roots_[i]);
  // The size is read again on each turn, so a root that a hook appends gets its hooks too.
  for (size_t i = 0; i < scene->roots_.size(); ++i) Lifecycle::DestroyHooks(*scene->roots_[i]);
  scene->loaded_ = false;
  std::string name = scene->name_;
  // The scene must be in scenes_. The kept scene is not, which is why UnloadAll empties that one
  // itself.
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == scene; });
  std::unique_ptr<Scene> owned = std::move(*it);
  scenes_.erase(it);
  // The manager lets go of the scene before its memory is freed, so code run by the freeing cannot
  // reach it through the manager.
  if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
  owned.reset();
  sceneUnloaded.Invoke(name);
}

Scene* SceneManager::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
  std::vector<std::unique_ptr<GameObject>> roots;
  // Building comes first: an unknown name then leaves the loaded scenes as they were.
  if (!builder_ || !builder_(name, roots)) {
    Log::Error("Scene \"{0}\" could not be loaded: there is no such scene", name);
    return nullptr;
  }
  if (mode == LoadSceneMode::Single) {
    while (!scenes_.empty()) UnloadNow(scenes_.back().get());
  }
  scenes_.push_back(std::make_unique<Scene>(name));
  Scene* scene = scenes_.back().get();
  for (auto& root : roots) {
    root->scene_ = scene;
    scene->roots_.push_back(std::move(root));
  }
  scene->loaded_ = true;
  if (mode == LoadSceneMode::Single || !active_) active_ = scene;
  // Hooks may move roots away (DontDestroyOnLoad): walk the roots as built.
  std::vector<Ref<GameObject>> built;
  for (const auto& root : scene->roots_) built.emplace_back(root.get());
  for (const Ref<GameObject>& ref : built) {
    GameObject* root = ref.get();
    // A root destroyed by an earlier hook reads null here, and one that a hook has already
    // activated is not activated twice.
    if (root && root->activeSelf_ && !root->activeInHierarchy_ && root->ParentActive()) Lifecycle::Activate(*root);
  }
  sceneLoaded.Invoke(scene, mode);
  return scene;
}

void SceneManager::ProcessPendingLoads() {
  while (!pending_.empty()) {
    Pending next = pending_.front();
    // Taken off the queue before it runs, because hooks may queue more and reallocate pending_.
    // Those additions are handled in this same call.
    pending_.erase(pending_.begin());
    if (next.unload) {
      if (Scene* scene = GetSceneByName(next.name))
        UnloadNow(scene);
      else
        Log::Warning("UnloadScene: scene \"{0}\" is not loaded", next.name);
    } else {
      LoadSceneNow(next.name, next.mode);
    }
  }
}

void SceneManager::UnloadAll() {
  while (!scenes_.empty()) UnloadNow(scenes_.back().get());
  Scene* kept = kept_.get();
  for (size_t i = 0; i < kept->roots_.size(); ++i)
    if (kept->roots_[i]->activeInHierarchy_) Lifecycle::Deactivate(*kept->roots_[i]);
  for (size_t i = 0; i < kept->roots_.size(); ++i) Lifecycle::DestroyHooks(*kept->roots_[i]);
  kept->roots_.clear();
  // Cleared last, to drop requests that the hooks above have queued.
  pending_.clear();
}

void SceneManager::DropAll() {
  pending_.clear();
  active_ = nullptr;
  scenes_.clear();
  kept_->roots_.clear();
}

}  // namespace Platform
