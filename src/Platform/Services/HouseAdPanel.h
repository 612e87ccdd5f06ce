#pragma once
// The full-screen panel of a house advertisement (template "Ads/HouseAd"):
// one of the game's own promotional cards under a countdown of real
// seconds; when it ends the close button appears. The close button, or
// the back key once the countdown is over, ends it as watched to the end;
// the back key before that ends it as skipped. The panel holds the keys for
// itself while it is up, and its full-screen image takes every tap, so
// nothing below it reacts.
#include <functional>
#include <string>
#include <vector>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Subscription.h"
#include "Platform/Resources/AssetRef.h"
#include "Platform/Services/Advertising.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Sprite.h"
#include "Platform/UI/Text.h"

namespace Platform {

class HouseAdPanel : public Behaviour {
  PLATFORM_OBJECT(HouseAdPanel, Behaviour)

 public:
  std::vector<AssetRef<Sprite>> cards;
  float countdownSeconds = 15;
  Ref<Image> card;
  Ref<Text> countdownText;
  Ref<Button> closeButton;

  // Shows card `index` (modulo the cards) and starts the countdown; `ended`
  // is told once how it ended, then the panel destroys itself.
  void Begin(size_t index, std::function<void(AdsShowCompletionState)> ended);
  double SecondsLeft() const { return secondsLeft_; }
  bool CanClose() const { return started_ && secondsLeft_ <= 0; }
  void OnPressClose();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void End(AdsShowCompletionState state);
  void ShowCountdown();

  std::function<void(AdsShowCompletionState)> ended_;
  double secondsLeft_ = 0;
  bool started_ = false;
  Subscription keys_;
  Subscription close_;
};

}  // namespace Platform
