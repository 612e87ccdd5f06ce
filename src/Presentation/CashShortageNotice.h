#pragma once
// What a tap on the coin counter offers while the story asks for more coins
// than the player has: the dialog window runs the counter's button when a
// paid option is refused, and this component, bound to that button, shakes
// the counter and shows for a moment how many coins the option needs and
// how many there are. With nothing unaffordable on screen a tap does
// nothing (the counter opens no shop yet).
#include <string>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Core/Ref.h"
#include "Platform/Tween/TweenHandle.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Text.h"

namespace Presentation {

class CashShortageNotice : public Platform::Behaviour {
  PLATFORM_OBJECT(CashShortageNotice, Platform::Behaviour)

 public:
  // The counter that shakes (its own rectangle when not set).
  Platform::Ref<Platform::RectTransform> shaken;
  // The message: an object with a canvas group, shown while it tells.
  Platform::Ref<Platform::CanvasGroup> notice;
  Platform::Ref<Platform::Text> noticeText;
  // A string key with the placeholders {need} and {have}.
  std::string messageKey = "COINS_NOT_ENOUGH";
  float showTime = 2.5f;

  static constexpr float shakeTime = 0.4f;
  static constexpr float shakeDistance = 18.0f;
  static constexpr float fadeTime = 0.2f;

  // Bound to the coin counter's button.
  void OnCounterClick();
  // Shakes the counter and tells that `need` coins are needed, when the
  // balance is below it; false (nothing shown) otherwise.
  bool Refuse(int need);
  // The price of the paid option on screen, 0 when none is shown.
  static int PaidOptionPrice();

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void Shake();
  void Tell(int need, int have);
  int Balance() const;

  Platform::TweenHandle shake_;
  Platform::TweenHandle fade_;
  float restX_ = 0;
  bool shaking_ = false;
};

}  // namespace Presentation
