/*
 * Holds the root objects of one scene: lookups hand out borrowed pointers while the scene keeps
 * ownership.
 */
#include "Platform/Core/Scene.h"

#include "Platform/Core/GameObject.h"

namespace Platform {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
  while (!roots_.empty()) roots_.pop_back();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

// Names may repeat among roots; the first in list order wins.
GameObject* Scene::FindRoot(const std::string& name) const {
  for (const auto& r : roots_)
    if (r->name() == name) return r.get();
  return nullptr;
}

}  // namespace Platform
