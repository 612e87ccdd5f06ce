/*
 * Plays tweens and callbacks along one time line. The adding methods pass through Accepts, then
 * fix the item's start and stretch the duration if needed. Once the delay is over, Render sorts
 * the items and closes the list, then turns the time into a loop number and a position in that
 * loop, to which RenderLoop moves the items reached. Loops passed since the last frame are played
 * to their end and rewound, so their callbacks run too.
 */
#include "Platform/Tween/SequenceTween.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Log.h"

namespace Platform {

SequenceTween::SequenceTween() : Tween(nullptr, 0) { SetEase(Ease::Linear); }

// A null `tween` means the item has no tween (an interval or callback); a pointer to an empty
// shared_ptr is refused.
bool SequenceTween::Accepts(const char* what, const std::shared_ptr<Tween>* tween) const {
  auto refuse = [what](const char* why) {
    Log::Warning("Sequence {0} refused: {1}", what, why);
    return false;
  };
  if (!IsActive()) return refuse("the sequence has been killed");
  if (started_) return refuse("the sequence has already started; add items right after creating it");
  if (!tween) return true;
  const Tween* t = tween->get();
  if (!t) return refuse("the tween is empty");
  if (!t->IsActive()) return refuse("the tween has been killed");
  if (t->IsInSequence()) return refuse("the tween already belongs to a sequence");
  // Walks up through the parents, so a sequence cannot be put into one that it already contains;
  // rendering such a ring would never end.
  for (const Tween* s = this; s; s = s->parent().get())
    if (s == t) return refuse("a sequence cannot hold itself");
  return true;
}

void SequenceTween::Place(double at, const std::shared_ptr<Tween>& tween) {
  if (tween->loops() < 0) {
    Log::Warning("Sequence: a tween with endless loops runs once inside a sequence");
    tween->SetLoops(1);
  }
  tween->SetParent(std::static_pointer_cast<SequenceTween>(shared_from_this()));
  Item item;
  item.at = at;
  item.tween = tween;
  items_.push_back(std::move(item));
  lastAt_ = at;
  // Only grows: in a 1 s sequence, a 0.2 s tween at 0.8 leaves the length at 1, while a 0.5 s one
  // makes it 1.3.
  SetDuration(std::max(duration(), at + tween->Span()));
}

bool SequenceTween::Append(const std::shared_ptr<Tween>& tween) {
  if (!Accepts("Append", &tween)) return false;
  Place(duration(), tween);
  return true;
}

bool SequenceTween::Insert(double at, const std::shared_ptr<Tween>& tween) {
  if (!Accepts("Insert", &tween)) return false;
  Place(at > 0 ? at : 0, tween);
  return true;
}

bool SequenceTween::Join(const std::shared_ptr<Tween>& tween) {
  if (!Accepts("Join", &tween)) return false;
  Place(lastAt_, tween);
  return true;
}

bool SequenceTween::AppendInterval(double seconds) {
  if (!Accepts("AppendInterval", nullptr)) return false;
  // A Join after an interval starts with the pause, not after it: with 1 s so far and an interval
  // of 0.75, the length becomes 1.75 and Join places at 1.
  lastAt_ = duration();
  if (seconds > 0) SetDuration(duration() + seconds);
  return true;
}

bool SequenceTween::AppendCallback(std::function<void()> callback) {
  return InsertCallback(duration(), std::move(callback));
}

bool SequenceTween::InsertCallback(double at, std::function<void()> callback) {
  if (!Accepts("InsertCallback", nullptr)) return false;
  Item item;
  item.at = at > 0 ? at : 0;
  item.callback = std::move(callback);
  lastAt_ = item.at;
  SetDuration(std::max(duration(), item.at));
  items_.push_back(std::move(item));
  return true;
}

void SequenceTween::StartItems() {
  // From here Accepts refuses items, so a callback cannot grow items_ while RenderLoop is
  // iterating over it.
  started_ = true;
  // Time order; items at the same time keep the order they were added in.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
}

bool SequenceTween::RenderLoop(double local) {
  for (Item& item : items_) {
    // Relies on the order made by StartItems: the first item not yet reached ends the pass.
    if (local < item.at - kTimeEpsilon) break;
    if (item.tween) {
      item.tween->UpdateTo(std::max(0.0, local - item.at));
    } else if (!item.fired) {
      // Set before the call, so a callback that leads back into this sequence is not run a second
      // time.
      item.fired = true;
      auto callback = item.callback;  // a copy: the callback may kill the sequence
      if (callback) callback();
    }
    if (killed_) return false;
  }
  return true;
}

void SequenceTween::RewindItems() {
  // Last item first, so where items overlap on one value, the earliest has the final say.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (it->tween)
      it->tween->Rewind();
    else
      it->fired = false;
  }
}

bool SequenceTween::Render(double time) {
  if (!started_) {
    if (time < delay() - kTimeEpsilon) return false;
    StartItems();
  }
  const double length = duration();
  double t = std::max(0.0, time - delay());
  // Avoids dividing by a zero length below. Such a sequence, for example one callback at 0, plays
  // once and ends whatever its loop count.
  if (length <= kTimeEpsilon) {
    if (!RenderLoop(length)) return false;
    return true;
  }
  const bool endless = loops() < 0;
  const bool ended = !endless && t >= length * loops() - kTimeEpsilon;
  // With length 2, 3 loops and t = 4.5 this gives loop 2: two loops are finished first, and the
  // position is 0.5. At t = 6 the loop stays 2 and the position is the full length.
  long long loop = ended ? loops() - 1 : static_cast<long long>(std::floor((t + kTimeEpsilon) / length));
  while (currentLoop_ < loop) {
    if (!RenderLoop(length)) return false;
    RewindItems();
    ++currentLoop_;
  }
  double local = ended ? length : std::clamp(t - static_cast<double>(currentLoop_) * length, 0.0, length);
  if (!RenderLoop(local)) return false;
  return ended;
}

void SequenceTween::RenderEnd() {
  // RenderLoop needs sorted items even when the sequence is completed before its first frame.
  if (!started_) StartItems();
  RenderLoop(duration());
}

void SequenceTween::Rewind() {
  Tween::Rewind();
  // Render only counts this upwards, so it must return to 0 for the loops to play again.
  currentLoop_ = 0;
  RewindItems();
}

void SequenceTween::MarkKilled() {
  Tween::MarkKilled();
  for (Item& item : items_)
    if (item.tween) item.tween->Kill(false);
}

void SequenceTween::Release() {
  Tween::Release();
  for (Item& item : items_) {
    if (item.tween) item.tween->Release();
    // Frees whatever the callback has captured; RenderLoop calls a copy, so this may happen during
    // the call.
    item.callback = nullptr;
  }
}

int SequenceTween::KillNested(const Object* target, bool complete) {
  int count = 0;
  for (Item& item : items_) {
    if (!item.tween) continue;
    if (item.tween->IsActive() && item.tween->target() == target) {
      item.tween->Kill(complete);
      ++count;
    }
    // Also descends into tweens that do not match, so targets inside nested sequences are found
    // and counted.
    count += item.tween->KillNested(target, complete);
  }
  return count;
}

}  // namespace Platform
