#pragma once
// The coin counter of the overlay, and the base of the key counter. Every
// change of the balance goes through AddCash: the balance never goes below
// zero, the record changes in memory (the next save stores it) and the
// label counts to the new balance.
#include <cstdint>

#include "Economy/TextCounterDisplay.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Platform/Data/Template.h"
#include "Platform/Resources/AssetRef.h"
#include "Platform/Routines/Routine.h"

namespace Economy {

class CashDisplayPanelController : public Platform::Behaviour {
  PLATFORM_OBJECT(CashDisplayPanelController, Platform::Behaviour)

 public:
  static constexpr const char* flySFX = "coin";
  static constexpr float flyJumpPower = 2.6f;
  static constexpr float flyDuration = 1.0f;
  static constexpr float flyFadeAt = 0.8f;
  static constexpr float flyFadeDuration = 0.2f;
  static constexpr float flyHoldAfter = 0.75f;

  // `value` may be negative; a change below zero is cut to the balance. With
  // isBlockEffect the label counts from the next frame (or, while the panel
  // is hidden, when it is next shown); without, it counts at once.
  void AddCash(int value, bool isBlockEffect);
  // The float forms drop the fraction downwards (2.9 adds 2, -0.5 takes 1).
  void AddCash(float value, bool isBlockEffect);
  void AddCash(float value);

  virtual int GetCashBD();
  // Shows the balance at once.
  void SetCash();
  // A copy of flyPrefab jumps from the panel to `target` and fades out.
  void ShowFly(Platform::Transform* target);

  Platform::AssetRef<Platform::Template> flyPrefab;
  Platform::Ref<TextCounterDisplay> textCounterDisplay;
  int32_t _value = 0;
  Platform::Vector3 startPositionFlyObject;

 protected:
  virtual void SendAnalyticsLog(float value);
  virtual void AddCashBD(int value);

  void OnEnable() override;
  void Start() override;

 private:
  Platform::Routine ShowRoutine();
};

}  // namespace Economy
