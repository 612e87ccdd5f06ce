#pragma once
// The scene's registry of anchor points, keyed by object name.
#include <map>
#include <string>

#include "GameLogic/Position.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SingletonMono.h"

namespace GameLogic {

class PositionManager : public Platform::SingletonMono<PositionManager> {
  PLATFORM_OBJECT(PositionManager, Platform::SingletonMono<PositionManager>)

 public:
  // Returns the position, or null (with an error) when another position holds
  // its name.
  Position* Add(Position* pos);
  // Removes the position's own entry; a name held by another position stays.
  void Remove(Position* pos);
  Position* GetPosition(const std::string& id) const;

 protected:
  // Takes in the enabled positions that came before it in the same load.
  void Awake() override;

 private:
  std::map<std::string, Platform::Ref<Position>, std::less<>> positions;
};

}  // namespace GameLogic
