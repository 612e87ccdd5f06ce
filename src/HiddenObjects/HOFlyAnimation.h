#pragma once
// The fly animations of a found item. The item sends "PlayFlyAnimation"
// with its line's transform; the component flies the item there through
// the changers (BezierMoveTo, ScaleTo, ChangeOpacityTo) and sends
// "OnFlyFinished" to the item's object at the end. The variants differ in
// their preparation, curve handles, scale and fade. All waits are in scaled
// game time; a routine is cut off when the item's object goes inactive.
#include <string>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Platform/Data/Template.h"
#include "Platform/Resources/AssetRef.h"
#include "Platform/Routines/Routine.h"

namespace HiddenObjects {

class HOFlyAnimation : public Platform::Behaviour {
  PLATFORM_OBJECT(HOFlyAnimation, Platform::Behaviour)

 public:
  static constexpr const char* flyFinishedMessage = "OnFlyFinished";
  static constexpr float flyTime = 0.7f;
  static constexpr float pulseTime = 0.25f;
  // The curve's handles, from -2.5 to 2.5 units and a fixed 2 up at the
  // end, in reference pixels at 100 to the unit: the UI's world space is the
  // reference space, where handles of a few pixels would fly straight.
  static constexpr float handleUnit = 100;
  static constexpr float handleRange = 2.5f * handleUnit;
  static constexpr float endHandleY = 2 * handleUnit;
  static constexpr const char* panelLayer = "Panel";
  static constexpr int panelOrder = 10000;

  // Starts the routine towards the world position of `target`.
  virtual void PlayFlyAnimation(Platform::Transform* target);
  // The base waits one frame and ends.
  virtual Platform::Routine PlayFlyAnimationCoroutine(Platform::Vector2 target);

  // Shared steps of the variants.
  // "OnFlyFinished" to the item's object, with this component as argument.
  void SendFinish();
  // Two pulses to 1.5 and back, 0.25 s each step (1 s in all).
  static Platform::Routine Pulse(Platform::Component* item);
  // A handle drawn uniformly from -handleRange to handleRange per axis, x first.
  static Platform::Vector2 RandomHandle();
  static float RandomUnit();
};

class HOFlyClassicHOHPAnimation : public HOFlyAnimation {
  PLATFORM_OBJECT(HOFlyClassicHOHPAnimation, HOFlyAnimation)

 public:
  Platform::Vector2 finaleScale{0.3f, 0.3f};
  float disappearTime = 0.3f;

  Platform::Routine PlayFlyAnimationCoroutine(Platform::Vector2 target) override;
};

class HOFlyCollectedItemAnimation : public HOFlyAnimation {
  PLATFORM_OBJECT(HOFlyCollectedItemAnimation, HOFlyAnimation)

 public:
  Platform::Vector2 targetScale{0.3f, 0.3f};
  bool setParentToNull = true;
  std::string sortingLayer = "Panel";
  int sortingOrder = 10000;
  Platform::Vector2 sourceDelta;
  Platform::Vector2 targetDelta;
  float fadeoutTime = 0.3f;

  Platform::Routine PlayFlyAnimationCoroutine(Platform::Vector2 target) override;
};

class HOFlyToImageAnimationNoScale : public HOFlyAnimation {
  PLATFORM_OBJECT(HOFlyToImageAnimationNoScale, HOFlyAnimation)

 public:
  bool useWorldSpace = false;

  Platform::Routine PlayFlyAnimationCoroutine(Platform::Vector2 target) override;
};

// Flies to its own flyTarget whatever line the item names.
class HOFlyToTargetAnimation : public Platform::Behaviour {
  PLATFORM_OBJECT(HOFlyToTargetAnimation, Platform::Behaviour)

 public:
  Platform::Ref<Platform::Transform> flyTarget;
  Platform::Vector2 targetDelta;
  Platform::Vector2 targetScale{0.3f, 0.3f};
  bool flyUp3Times = true;

  void PlayFlyAnimation();
  Platform::Routine PlayFlyAnimationCoroutine(Platform::Vector2 target);
};

// A sound companion; the flight's sound is played by the scene's effects.
class HOFlyAnimationSound : public Platform::Behaviour {
  PLATFORM_OBJECT(HOFlyAnimationSound, Platform::Behaviour)

 public:
  void PlayFlyAnimation() {}
};

// Sparkles that appear on the item `emissionDelay` s into its flight and
// outlive it by `destroyDelay` s.
class HOObjectParticles : public Platform::Behaviour {
  PLATFORM_OBJECT(HOObjectParticles, Platform::Behaviour)

 public:
  Platform::AssetRef<Platform::Template> particlesPrefab;
  float emissionDelay = 1;
  float destroyDelay = 1;
  Platform::Ref<Platform::GameObject> InstantiatedPrefab;

  void PlayFlyAnimation();
  void OnFlyFinished();

 private:
  Platform::Routine Emit();
};

}  // namespace HiddenObjects
