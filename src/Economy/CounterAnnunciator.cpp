/*
 * Polls the save record rather than waiting for a change: one routine runs from enable to disable
 * and writes the number of stored records minus the viewed ones to the badge.
 */
#include "Economy/CounterAnnunciator.h"

#include <string>

#include "Persistence/SaveManager.h"

namespace Economy {

REGISTER_TYPE(CounterAnnunciator) {
  type.Field("counter", &CounterAnnunciator::counter).Field("textCounter", &CounterAnnunciator::textCounter);
}

void CounterAnnunciator::OnEnable() { watch_ = StartCoroutine(Watch()); }

// Disabling the component alone does not stop its routines.
void CounterAnnunciator::OnDisable() {
  if (watch_) StopCoroutine(watch_);
  watch_ = {};
}

Platform::Routine CounterAnnunciator::Watch() {
  while (true) {
    Refresh();
    co_await Platform::WaitForSeconds(refreshSeconds);
  }
}

void CounterAnnunciator::Refresh() {
  const Persistence::SaveData& record = Persistence::SaveManager::SaveData();
  // The cast makes the size signed before the subtraction, so 3 stored and 5 viewed give -2 and
  // hide the badge instead of wrapping to a huge count.
  const long long unread = static_cast<long long>(record.diaryRecords.size()) - record.viewedDiaryRecords;
  Platform::GameObject* badge = counter.get();
  if (unread > 0) {
    if (Platform::Text* label = textCounter.get()) label->SetText(std::to_string(unread));
    if (badge) badge->SetActive(true);
  } else if (badge) {
    badge->SetActive(false);
  }
}

}  // namespace Economy
