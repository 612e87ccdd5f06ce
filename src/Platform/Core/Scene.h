#pragma once
// A loaded scene: a name and its root objects.
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  size_t rootCount() const { return roots_.size(); }
  // A root object by name, or null.
  GameObject* FindRoot(const std::string& name) const;

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class Engine;
  friend class Lifecycle;
  friend class Transform;

  std::string name_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace Platform
