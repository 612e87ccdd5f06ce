#pragma once
// Marks an object that story steps find by its object name through the
// NamedObjectRegistry. Registered from its first activation to its
// destruction; deactivating it keeps it registered.
#include <string>

#include "Platform/Core/Behaviour.h"

namespace GameLogic {

class NamedObject : public Platform::Behaviour {
  PLATFORM_OBJECT(NamedObject, Platform::Behaviour)

 public:
  const std::string& ID() const;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace GameLogic
