/*
 * Keeps a list of pending method calls and runs those due at the time passed in. Schedule looks
 * the method up once and gives each call a rising order number, which Run uses both to break ties
 * and to find a call again after the list has changed. Cancel only marks entries and Run erases
 * them, so a called method can cancel others without shifting the list under the loop.
 */
#include "Platform/Routines/DelayedCalls.h"

#include <algorithm>

#include "Platform/Core/Component.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Reflection/TypeInfo.h"

namespace Platform {

bool DelayedCalls::Schedule(Component& target, std::string_view method, double delay, double repeat) {
  const MethodInfo* info = target.GetType().FindMethod(method);
  if (!info) {
    Log::Error("Invoke: {0} ({1}) has no invocable method \"{2}\"", target.name(), target.GetType().Name(), method);
    return false;
  }
  double now = Engine::Current().TimeData().time;
  // A negative delay counts as zero. The raw address serves only for comparison; the call itself
  // goes through the Ref.
  calls_.push_back({Ref<Component>(&target), &target, std::string(method), info, now + (delay < 0 ? 0 : delay), repeat,
                    nextOrder_++});
  return true;
}

void DelayedCalls::Cancel(const Component& target, std::optional<std::string_view> method) {
  for (auto& c : calls_)
    if (c.key == &target && (!method || c.method == *method)) c.cancelled = true;
}

bool DelayedCalls::IsPending(const Component& target, std::optional<std::string_view> method) const {
  for (const auto& c : calls_)
    if (!c.cancelled && c.key == &target && c.target && (!method || c.method == *method)) return true;
  return false;
}

void DelayedCalls::Run(double now) {
  // Drop calls whose target has gone, then run the due ones in time order.
  std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.target; });
  std::vector<size_t> due;
  for (size_t i = 0; i < calls_.size(); ++i)
    if (calls_[i].due <= now) due.push_back(i);
  if (due.empty()) return;
  std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
    if (calls_[a].due != calls_[b].due) return calls_[a].due < calls_[b].due;
    return calls_[a].order < calls_[b].order;
  });
  // The due calls are fixed here, so one scheduled by a called method waits for the next Run, even
  // with no delay.
  std::vector<uint64_t> dueOrders;
  for (size_t i : due) dueOrders.push_back(calls_[i].order);
  for (uint64_t order : dueOrders) {
    // Calls may schedule or cancel others: find each again by its order.
    auto it = std::find_if(calls_.begin(), calls_.end(), [order](const Call& c) { return c.order == order; });
    if (it == calls_.end() || it->cancelled) continue;
    // An earlier call in this same pass may have ended the target.
    Component* target = it->target.get();
    if (!target) {
      it->cancelled = true;
      continue;
    }
    const MethodInfo* info = it->info;
    // The entry is updated before the call, because the method may schedule more and invalidate
    // the iterator. Adding to the due time avoids drift: due at 1.0, repeating every 0.5 and run
    // at 1.2, it is next due at 1.5. A late call runs once per Run, not once per missed interval.
    if (it->repeat > 0)
      it->due += it->repeat;
    else
      it->cancelled = true;
    info->invoke(*target, Argument{});
  }
  std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.target; });
}

}  // namespace Platform
