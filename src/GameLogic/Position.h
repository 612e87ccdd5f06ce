#pragma once
// An anchor point found by its object name through the PositionManager;
// registered only while enabled.
#include <string>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Math.h"

namespace GameLogic {

class Position : public Platform::Behaviour {
  PLATFORM_OBJECT(Position, Platform::Behaviour)

 public:
  const std::string& ID() const;
  // World position of its object.
  Platform::Vector3 GetPosition() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace GameLogic
