/*
 * Resolves a registered type name and searches object trees for the first component of that type
 * or a derived one, with FindLoaded running FindBelow on the roots of the scenes in turn.
 */
#include "Platform/Core/ComponentLookup.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Reflection/TypeInfo.h"

namespace Platform {

bool ComponentLookup::IsA(const Platform::Component& component, std::string_view typeName) {
  const Platform::TypeInfo* wanted = Platform::TypeRegistry::Find(typeName);
  return wanted && component.GetType().IsA(*wanted);
}

Platform::Component* ComponentLookup::FindBelow(const Platform::GameObject& root, std::string_view typeName,
                                                bool includeInactive) {
  const Platform::TypeInfo* wanted = Platform::TypeRegistry::Find(typeName);
  if (!wanted) return nullptr;
  // Components already marked for destruction stay in the tree until the destroys are processed,
  // so they are passed over here.
  for (Platform::Component* c : root.GetComponentsInChildren<Platform::Component>(includeInactive))
    if (!c->IsDestroying() && c->GetType().IsA(*wanted)) return c;
  return nullptr;
}

Platform::Component* ComponentLookup::FindLoaded(std::string_view typeName, bool includeInactive) {
  // Checked first, so an unknown name costs no walk over the scenes.
  if (!Platform::TypeRegistry::Find(typeName)) return nullptr;
  for (Platform::Scene* scene : Platform::SceneManager::Get().AllScenes())
    for (Platform::GameObject* root : scene->GetRootGameObjects())
      if (Platform::Component* c = FindBelow(*root, typeName, includeInactive)) return c;
  return nullptr;
}

}  // namespace Platform
