/*
 * Runs one house advertisement from Begin to a single report of how it ended. Update counts down
 * and ShowCountdown brings text and button in line with the time left. The button and the back key
 * lead to End, while a panel destroyed from outside reports through OnDestroy; whichever comes
 * first empties ended_, which silences the other.
 */
#include "Platform/Services/HouseAdPanel.h"

#include <cmath>

#include "Platform/Core/GameObject.h"
#include "Platform/Time/Time.h"
#include "Platform/UI/KeyInput.h"

namespace Platform {

REGISTER_TYPE(HouseAdPanel) {
  type.Field("cards", &HouseAdPanel::cards)
      .Field("countdownSeconds", &HouseAdPanel::countdownSeconds)
      .Field("card", &HouseAdPanel::card)
      .Field("countdownText", &HouseAdPanel::countdownText)
      .Field("closeButton", &HouseAdPanel::closeButton)
      .Method("OnPressClose", &HouseAdPanel::OnPressClose);
}

void HouseAdPanel::Begin(size_t index, std::function<void(AdsShowCompletionState)> ended) {
  ended_ = std::move(ended);
  started_ = true;
  // Zero or less means no wait: the ShowCountdown call below then shows the close button at once.
  secondsLeft_ = std::max(0.0f, countdownSeconds);
  // With 3 cards, index 4 shows card 1. The test for an empty list also prevents a modulo by zero.
  if (auto* image = card.get(); image && !cards.empty()) image->SetSprite(cards[index % cards.size()]);
  if (auto* button = closeButton.get()) {
    button->gameObject()->SetActive(false);
    Ref<HouseAdPanel> self(this);
    close_ = button->onClick.Subscribe([self] {
      if (self) self->OnPressClose();
    });
  }
  Ref<HouseAdPanel> self(this);
  keys_ = KeyInput::Get().Capture([self](const std::string& name) {
    if (!self || (name != "escape" && name != "backspace")) return;
    self->End(self->CanClose() ? AdsShowCompletionState::Completed : AdsShowCompletionState::Skipped);
  });
  ShowCountdown();
}

void HouseAdPanel::OnPressClose() {
  if (CanClose()) End(AdsShowCompletionState::Completed);
}

void HouseAdPanel::Update() {
  if (!started_ || secondsLeft_ <= 0) return;
  // Real time: a video does not play faster because the game's time does.
  secondsLeft_ = std::max(0.0, secondsLeft_ - Time::unscaledDeltaTime());
  ShowCountdown();
}

void HouseAdPanel::ShowCountdown() {
  const bool done = secondsLeft_ <= 0;
  if (auto* text = countdownText.get()) {
    text->gameObject()->SetActive(!done);
    // Rounded up, so 14.2 reads "15" and the last fraction of a second still reads "1".
    text->SetText(std::to_string(static_cast<int>(std::ceil(secondsLeft_))));
  }
  if (auto* button = closeButton.get(); button && done) button->gameObject()->SetActive(true);
}

void HouseAdPanel::End(AdsShowCompletionState state) {
  if (!ended_) return;
  // Emptied before Destroy, so OnDestroy does not report the same advertisement again as skipped.
  auto ended = std::move(ended_);
  ended_ = nullptr;
  keys_.Reset();
  close_.Reset();
  Destroy(gameObject());
  ended(state);
}

void HouseAdPanel::OnDestroy() {
  // Taken away before it ended (its scene went): the listener must still
  // hear that the advertisement is over, or whoever waits would wait on.
  if (!ended_ || Engine::Current().TearingDown()) return;
  auto ended = std::move(ended_);
  ended_ = nullptr;
  ended(AdsShowCompletionState::Skipped);
}

}  // namespace Platform
