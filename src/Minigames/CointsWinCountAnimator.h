#pragma once
// The coins of a won attempt on the result panel: a number counting up with
// a stack of coin pictures growing beside it, and counting down again in step
// with the coins that fly to the counter.
#include <vector>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Platform/Data/Template.h"
#include "Platform/Resources/AssetRef.h"
#include "Platform/Routines/Routine.h"
#include "Platform/UI/Text.h"

namespace Minigames {

class CointsWinCountAnimator : public Platform::Behaviour {
  PLATFORM_OBJECT(CointsWinCountAnimator, Platform::Behaviour)

 public:
  static constexpr float addInterval = 0.15f;
  static constexpr float removeInterval = 0.2f;
  // Each coin sits this much higher than the one below it (reference pixels).
  static constexpr float stackStep = 15;

  Platform::Ref<Platform::Text> textCounter;
  Platform::AssetRef<Platform::Template> cointsPrefab;
  Platform::Ref<Platform::Transform> cointsAnchor;

  void SetTextCounter(int value);
  // Routines on this component.
  void AddCounter(int value);
  void ResetAnimationCounter();
  void ResetCounter();

  // The coins in the stack, active or not.
  const std::vector<Platform::Ref<Platform::GameObject>>& Coints() const { return coints_; }
  int ShownValue() const { return shown_; }

 private:
  Platform::Routine AddRoutine(int value);
  Platform::Routine RemoveRoutine();

  std::vector<Platform::Ref<Platform::GameObject>> coints_;
  int shown_ = 0;
};

}  // namespace Minigames
