// The automation snapshot's "keyTimer" (the key balance and the wait for the
// next key) and "ads" (the advertising service: initialised, an
// advertisement up, its countdown, the close button once it can be tapped).
#include <chrono>

#include "Economy/TimeAnimatedBankController.h"
#include "Economy/TimeAnimatedController.h"
#include "Persistence/SaveManager.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Services/AdvertisingService.h"

namespace Economy {
namespace {

[[maybe_unused]] const bool keyTimerRegistered = [] {
  Platform::Snapshot::RegisterField("keyTimer", [] {
    const Persistence::SaveData& record = Persistence::SaveManager::SaveData();
    const TimeAnimatedController* timer = TimeAnimatedController::Instance();
    const bool running = timer && timer->IsShow();
    const auto left = running ? std::chrono::duration_cast<std::chrono::seconds>(timer->Remaining()).count() : 0;
    // The speed-up button while it can be tapped (an advertisement loaded).
    Platform::Json speedUp = nullptr;
    if (const auto* bank = Platform::FindObjectOfType<TimeAnimatedBankController>())
      if (const Platform::Button* button = bank->buttonSpeedUp.get();
          running && button && button->interactable() && button->gameObject()->activeInHierarchy())
        speedUp = button->gameObject()->Path();
    return Platform::Json{{"keys", record.keyCount},
                          {"nextKeyTime", record.nextKeyTime},
                          {"secondsLeft", left},
                          {"running", running},
                          {"text", running && timer->textTime ? timer->textTime->text() : std::string()},
                          {"speedUp", speedUp}};
  });
  Platform::Snapshot::RegisterField("ads", [] {
    const Platform::AdsStatus status = Platform::AdvertisingService::Get().Status();
    return Platform::Json{{"initialised", status.initialised},
                          {"showing", status.showing},
                          {"secondsLeft", status.secondsLeft},
                          {"close", status.closePath.empty() ? Platform::Json() : Platform::Json(status.closePath)}};
  });
  return true;
}();

}  // namespace
}  // namespace Economy
