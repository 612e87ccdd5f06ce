#pragma once
// Ticks every running animator once per frame in FramePhase::Animators,
// with the scaled delta time, in the order they were enabled.
#include <string>
#include <unordered_set>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Subscription.h"

namespace Platform {

class Animator;

class AnimatorService : public EngineService {
 public:
  AnimatorService();
  AnimatorService(const AnimatorService&) = delete;
  AnimatorService& operator=(const AnimatorService&) = delete;

  static AnimatorService& Get() { return Engine::Current().Service<AnimatorService>(); }

  void Register(Animator& animator);
  void Unregister(const Animator& animator);
  size_t RunningCount() const;

  // True the first time `key` is reported in this run: content problems
  // found while playing are logged once, not every frame.
  bool FirstReport(const std::string& key) { return reported_.insert(key).second; }

 private:
  void Tick();

  Engine* engine_;
  Subscription phase_;
  std::vector<Ref<Animator>> animators_;  // emptied slots are dropped after the tick
  std::unordered_set<std::string> reported_;
};

}  // namespace Platform
