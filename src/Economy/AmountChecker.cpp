/*
 * Empties an image on arrival and refills it over time, with the image deaf to taps until it is
 * full. OnArrivedToTarget resets the image and starts the Refill routine, whose handle is kept so
 * that at most one refill drives the image.
 */
#include "Economy/AmountChecker.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Time/Time.h"

namespace Economy {

REGISTER_TYPE(AmountChecker) {
  type.Field("time", &AmountChecker::time)
      .Field("delay", &AmountChecker::delay)
      .Method("OnArrivedToTarget", &AmountChecker::OnArrivedToTarget);
}

void AmountChecker::Awake() {
  image = GetComponent<Platform::Image>();
  if (!image) Platform::Log::Error("AmountChecker on {0} has no Image on its object", gameObject()->Path());
}

void AmountChecker::OnArrivedToTarget() {
  Platform::Image* target = image.get();
  if (!target) return;
  target->SetFillAmount(0);
  target->SetRaycastTarget(false);
  // A second arrival starts the refill over.
  if (refill_) StopCoroutine(refill_);
  refill_ = StartCoroutine(Refill());
}

Platform::Routine AmountChecker::Refill() {
  co_await Platform::WaitForSeconds(delay);
  double elapsed = 0;
  // With time = 2 and 0.5 s elapsed the fill is 0.25. A time of 0 skips the loop, so the division
  // never sees it.
  while (elapsed < time) {
    elapsed += Platform::Time::deltaTime();
    if (Platform::Image* target = image.get()) target->SetFillAmount(static_cast<float>(elapsed / time));
    co_await Platform::NextFrame();
  }
  // The last step can overshoot the full amount, so the end value is set exactly before taps
  // return.
  if (Platform::Image* target = image.get()) {
    target->SetFillAmount(1);  // also for a refill time of 0
    target->SetRaycastTarget(true);
  }
  // Cleared at the end so that a later arrival does not try to stop a finished routine.
  refill_ = {};
}

}  // namespace Economy
