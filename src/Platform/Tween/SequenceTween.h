#pragma once
// The state of a Sequence: tweens and callbacks placed on one time line.
// Tweens added to it stop running on their own; the sequence moves them.
// Items are placed when added, using the tween's settings at that moment,
// and nothing can be added once the sequence has started.
#include <functional>
#include <memory>
#include <vector>

#include "Platform/Tween/Tween.h"

namespace Platform {

class SequenceTween final : public Tween {
 public:
  SequenceTween();

  // Each returns false (with a warning) when the item is refused.
  bool Append(const std::shared_ptr<Tween>& tween);
  bool Insert(double at, const std::shared_ptr<Tween>& tween);
  // At the start of the last item added.
  bool Join(const std::shared_ptr<Tween>& tween);
  bool AppendInterval(double seconds);
  bool AppendCallback(std::function<void()> callback);
  bool InsertCallback(double at, std::function<void()> callback);

  void Rewind() override;
  void Release() override;
  int KillNested(const Object* target, bool complete) override;

 protected:
  bool Render(double time) override;
  void RenderEnd() override;
  void MarkKilled() override;

 private:
  struct Item {
    double at = 0;
    std::shared_ptr<Tween> tween;  // or
    std::function<void()> callback;
    bool fired = false;
  };
  bool Accepts(const char* what, const std::shared_ptr<Tween>* tween) const;
  void Place(double at, const std::shared_ptr<Tween>& tween);
  // Marks the sequence started and puts its items in time order.
  void StartItems();
  // Moves every item to `local` seconds into the current loop; false when
  // the sequence was killed on the way.
  bool RenderLoop(double local);
  void RewindItems();

  std::vector<Item> items_;  // in time order once started
  double lastAt_ = 0;
  long long currentLoop_ = 0;
};

}  // namespace Platform
