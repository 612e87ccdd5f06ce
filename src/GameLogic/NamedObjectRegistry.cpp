/*
 * Maps object names to live objects for lookup by name. Objects add and remove themselves through
 * Add and Remove, while Awake collects those that woke before the registry existed. The map holds
 * Refs, so an entry whose object is gone reads as null and its name can be taken over.
 */
#include "GameLogic/NamedObjectRegistry.h"

#include "Platform/Core/Log.h"

namespace GameLogic {

REGISTER_TYPE(NamedObjectRegistry) {}

void NamedObjectRegistry::Awake() {
  if (!RegisterAsInstance()) return;
  // Meeting an object that is already registered is harmless: Add just returns it.
  for (NamedObject* named : Platform::FindObjectsOfType<NamedObject>()) Add(named);
}

NamedObject* NamedObjectRegistry::Add(NamedObject* cObject) {
  if (!cObject) return nullptr;
  auto [it, added] = namedObjects.try_emplace(cObject->ID(), cObject);
  if (!added) {
    if (it->second == cObject) return cObject;
    // A gone entry no longer owns its name.
    if (it->second) {
      Platform::Log::Error("NamedObjectRegistry already contains NamedObject {0}", cObject->ID());
      return nullptr;
    }
    it->second = cObject;
  }
  return cObject;
}

void NamedObjectRegistry::Remove(NamedObject* cObject) {
  if (!cObject) return;
  auto it = namedObjects.find(cObject->ID());
  if (it != namedObjects.end() && it->second == cObject) {
    namedObjects.erase(it);
    return;
  }
  // Renamed since it was added: find it by value.
  for (auto entry = namedObjects.begin(); entry != namedObjects.end(); ++entry)
    if (entry->second == cObject) {
      namedObjects.erase(entry);
      return;
    }
}

// Null for an unknown name and for an entry whose object is gone.
NamedObject* NamedObjectRegistry::Get(const std::string& id) const {
  auto it = namedObjects.find(id);
  return it == namedObjects.end() ? nullptr : it->second.get();
}

// Sorted by registered name, the map's order, with gone objects left out.
std::vector<NamedObject*> NamedObjectRegistry::GetAll() const {
  std::vector<NamedObject*> all;
  for (const auto& [id, named] : namedObjects)
    if (named) all.push_back(named.get());
  return all;
}

}  // namespace GameLogic
