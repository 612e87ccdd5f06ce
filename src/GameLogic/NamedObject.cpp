/*
 * Ties a registry entry to the object's lifetime: Awake adds it, OnDestroy removes it, and both do
 * nothing while no registry instance exists.
 */
#include "GameLogic/NamedObject.h"

#include "GameLogic/NamedObjectRegistry.h"
#include "Platform/Core/GameObject.h"

namespace GameLogic {

REGISTER_TYPE(NamedObject) {}

const std::string& NamedObject::ID() const { return gameObject()->name(); }

void NamedObject::Awake() {
  if (NamedObjectRegistry* registry = NamedObjectRegistry::Instance()) registry->Add(this);
}

void NamedObject::OnDestroy() {
  if (NamedObjectRegistry* registry = NamedObjectRegistry::Instance()) registry->Remove(this);
}

}  // namespace GameLogic
