/*
 * Keeps an anchor in the PositionManager from OnEnable to OnDisable. Name and world position are
 * read from the object at each call, so moving an anchor needs no new registration.
 */
#include "GameLogic/Position.h"

#include "GameLogic/PositionManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Transform.h"

namespace GameLogic {

REGISTER_TYPE(Position) {}

const std::string& Position::ID() const { return gameObject()->name(); }

Platform::Vector3 Position::GetPosition() const { return transform()->position(); }

void Position::OnEnable() {
  if (PositionManager* manager = PositionManager::Instance()) manager->Add(this);
}

void Position::OnDisable() {
  if (PositionManager* manager = PositionManager::Instance()) manager->Remove(this);
}

}  // namespace GameLogic
