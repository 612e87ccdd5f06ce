/*
 * Resolves the pop-up's parent through the named object registry on each FindParent call. The
 * result is null when there is no registry or no object of that name; ParentDescription puts the
 * same name into words.
 */
#include "GameLogic/Global/ActionShowModalPrefabMessage.h"

#include "GameLogic/NamedObjectRegistry.h"
#include "Platform/Core/GameObject.h"

REGISTER_TYPE(ActionShowModalPrefabMessage) {
  type.Field("namedObjectPrefabParent", &ActionShowModalPrefabMessage::namedObjectPrefabParent);
}

Platform::Transform* ActionShowModalPrefabMessage::FindParent() const {
  GameLogic::NamedObjectRegistry* registry = GameLogic::NamedObjectRegistry::Instance();
  GameLogic::NamedObject* named = registry ? registry->Get(namedObjectPrefabParent) : nullptr;
  return named ? named->transform() : nullptr;
}

std::string ActionShowModalPrefabMessage::ParentDescription() const {
  return "named object \"" + namedObjectPrefabParent + "\" for the pop-up's parent";
}
