#pragma once
// Reads scene and template files into objects. One format for both (see
// docs/data-format.md): an object is { "name", "active", "components",
// "children" } and may instead start from a template ("template": name).
// References resolve after the whole file is built, before any Awake.
// Errors name the file, the object path and the field; loading goes on with
// the rest of the file.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Reflection/Json.h"

namespace Platform {

class GameObject;
class Transform;
struct Template;

struct LoadReport {
  int errors = 0;
};

class DataLoader {
 public:
  // The roots of a scene file, detached and with references resolved. False
  // when the file is missing or is not a JSON scene at all.
  static bool LoadSceneFile(const std::filesystem::path& file, std::vector<std::unique_ptr<GameObject>>& roots,
                            LoadReport* report = nullptr);
  // Roots from scene data already parsed; `source` names it in errors.
  static void BuildScene(const Json& scene, const std::string& source, std::vector<std::unique_ptr<GameObject>>& roots,
                         LoadReport* report = nullptr);
  // One detached subtree from object data (a template's root).
  static std::unique_ptr<GameObject> BuildObject(const Json& object, const std::string& source,
                                                 LoadReport* report = nullptr);
  // Reads <content>/Scenes/<name>.scene.json (the content root of Resources).
  static SceneManager::SceneBuilder SceneBuilder();
  // The scene files the builder above would load.
  static SceneManager::SceneCatalog SceneCatalog();
  static std::filesystem::path SceneFile(const std::string& name);
};

// A copy of the template under `parent` (null: a root of the active scene).
GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
// Loads the template by resource name first; null when it is missing.
GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);
// A deep copy of a live subtree. References inside it point to the copies;
// references outside it are kept.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
// Copies the component's object and returns the copy's matching component.
Component* InstantiateComponent(const Component& original, Transform* parent = nullptr,
                                bool worldPositionStays = false);
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr,
               bool worldPositionStays = false) requires std::is_base_of_v<Component, T> {
  return static_cast<T*>(InstantiateComponent(component, parent, worldPositionStays));
}

}  // namespace Platform
