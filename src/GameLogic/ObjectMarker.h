#pragma once
// A tag by which a window picks one of several prepared objects (the
// character picture whose ID matches the character).
#include <string>

#include "Platform/Core/Behaviour.h"

namespace GameLogic {

class ObjectMarker : public Platform::Behaviour {
  PLATFORM_OBJECT(ObjectMarker, Platform::Behaviour)

 public:
  std::string ID;
};

}  // namespace GameLogic
