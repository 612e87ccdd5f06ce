#pragma once
// Launches flying icons: a copy of the template in the canvas, placed over
// the named start object (if the registry knows it) and flying to the target.
#include <string>

#include "Economy/FlyingIcon.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Core/Ref.h"
#include "Platform/Data/Template.h"
#include "Platform/Resources/AssetRef.h"

namespace Economy {

class FlyingIconBuilder : public Platform::Behaviour {
  PLATFORM_OBJECT(FlyingIconBuilder, Platform::Behaviour)

 public:
  // The new icon, already flying; null when the template is missing or has
  // no FlyingIcon.
  FlyingIcon* CreateFlyingIcon();

  Platform::AssetRef<Platform::Template> flyingIconTemplate;
  std::string flySourceName;
  Platform::Ref<Platform::RectTransform> flySource;
  Platform::Ref<Platform::RectTransform> flyTarget;
  float flyTime = 1;
};

}  // namespace Economy
