#pragma once
// An icon that flies along a cubic curve from where it stands to a UI
// target, trailing an effect object, and removes itself on arrival. The
// curve handles are offsets from the two ends, so zero handles fly straight.
#include "Economy/IFlyingIconTarget.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Core/Ref.h"
#include "Platform/Data/Template.h"
#include "Platform/Resources/AssetRef.h"

namespace Economy {

class FlyingIcon : public Platform::Behaviour {
  PLATFORM_OBJECT(FlyingIcon, Platform::Behaviour)

 public:
  // The anchored position in the parent.
  Platform::Vector2 Position() const;
  void SetPosition(Platform::Vector2 value);

  // Creates the trail.
  void Initialize();
  // Where `rect`'s pivot lies, as an anchored position of this icon;
  // (0, 0) when there is no rect or no parent to measure in.
  Platform::Vector2 GetTargetPosition(Platform::RectTransform* rect) const;
  void SetOver(Platform::RectTransform* target);
  void FlyTo(Platform::RectTransform* target, float duration);

  bool isFlying = false;
  Platform::Vector2 delta0Handle;
  Platform::Vector2 delta1Handle;
  Platform::AssetRef<Platform::Template> particleSystemPrefab;
  Platform::Ref<Platform::Transform> particleSystemParent;
  float particleSystemLiveTime = 1;
  Platform::Ref<Platform::GameObject> currentParticleSystem;
  // The component on the target that implements IFlyingIconTarget.
  Platform::Ref<Platform::Component> messageTarget;
  float x0 = 0, y0 = 0;
  float x1 = 0, y1 = 0;
  float xH0 = 0, yH0 = 0, xH1 = 0, yH1 = 0;
  float time = 0;
  float duration = 0;

 protected:
  void Update() override;

 private:
  void DetachTrail();
  double elapsed_ = 0;  // summed in double so a 1 s flight is 60 frames of 1/60 s
};

}  // namespace Economy
