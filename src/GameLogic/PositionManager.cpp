/*
 * Maps object names to enabled anchors. Positions add and remove themselves as they are enabled
 * and disabled, and Awake collects those enabled before the manager existed. The first holder of a
 * name keeps it until it is removed or gone.
 */
#include "GameLogic/PositionManager.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"

namespace GameLogic {

REGISTER_TYPE(PositionManager) {}

void PositionManager::Awake() {
  if (!RegisterAsInstance()) return;
  for (Position* pos : Platform::FindObjectsOfType<Position>())
    if (pos->isActiveAndEnabled()) Add(pos);
}

Position* PositionManager::Add(Position* pos) {
  if (!pos) return nullptr;
  auto [it, added] = positions.try_emplace(pos->ID(), pos);
  if (!added) {
    if (it->second == pos) return pos;
    if (it->second) {
      Platform::Log::Error("PositionManager already contains position {0}", pos->ID());
      return nullptr;
    }
    // The former holder is gone, so its entry passes to the new position.
    it->second = pos;
  }
  return pos;
}

void PositionManager::Remove(Position* pos) {
  if (!pos) return;
  auto it = positions.find(pos->ID());
  if (it != positions.end() && it->second == pos) {
    positions.erase(it);
    return;
  }
  // The name no longer leads to this position's entry, perhaps after a rename, so look for the
  // pointer itself.
  for (auto entry = positions.begin(); entry != positions.end(); ++entry)
    if (entry->second == pos) {
      positions.erase(entry);
      return;
    }
}

Position* PositionManager::GetPosition(const std::string& id) const {
  auto it = positions.find(id);
  return it == positions.end() ? nullptr : it->second.get();
}

}  // namespace GameLogic
