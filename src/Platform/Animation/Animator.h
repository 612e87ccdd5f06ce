#pragma once
// Plays an animator controller on its object: one current state, whose clip
// drives properties of the object and its children and calls methods of the
// object's components at the clip's event times.
//
// Each OnEnable (the object becoming active, or the component being
// enabled) clears the triggers and enters the default state at time 0.
// While disabled the animator is frozen: no time passes, nothing is written
// and no event fires.
//
// Timing: a state entered during frame N (OnEnable, Play, a transition)
// fires its events at 0 and applies its first pose in frame N's animator
// phase if that is still to come, else in frame N+1; its time then runs
// from frame N+1 on. Entered between frames, its time runs from the next
// frame. An event at time t fires in the first frame whose state time
// reaches t, once per pass: at 0 on entry, at the clip's end when the end
// is reached (looping or not), again on every loop.
//
// Each tick: a transition on a set trigger (any-state ones first) enters
// its state and consumes the trigger; otherwise the current state runs on;
// if its clip has reached its end, an exit-time transition enters the next
// state. At most one trigger transition per tick.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Animation/AnimatorController.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/Resources/AssetRef.h"

namespace Platform {

class Animator : public Behaviour {
  PLATFORM_OBJECT(Animator, Behaviour)

 public:
  const AssetRef<AnimatorController>& controller() const { return controller_; }
  // A new controller starts over: triggers cleared, default state entered
  // when the animator is running.
  void SetController(AssetRef<AnimatorController> controller);
  void SetController(std::shared_ptr<const AnimatorController> controller);

  // Stays set until a transition consumes it or ResetTrigger. (Names by
  // value: reflected methods cannot take const references, see Argument.h.)
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(std::string_view name) const;
  // Enters a state at time 0 now, whatever the transitions say.
  void Play(const std::string& stateName);

  // "" without a controller.
  std::string GetCurrentStateName() const;
  bool IsInState(std::string_view name) const;
  // Seconds into the current pass of the state's clip.
  float GetCurrentStateTime() const { return static_cast<float>(time_); }

  void OnEnable() override;
  void OnDisable() override;

  // One step of `deltaTime` scaled seconds (AnimatorService).
  void Tick(float deltaTime);

 private:
  struct Binding {
    Ref<GameObject> object;
    Ref<Component> component;
    bool valid = false;
  };
  enum class Outcome { Done, Stopped, Restart };

  const AnimatorController* Controller() const { return controller_.get(); }
  void EnterState(int state);
  void Bind();
  Outcome Step(double deltaTime);
  int TriggerTransition();
  // The exit-time transition that may leave the current state now, or -1.
  int ExitTransition(bool consume);
  // Runs the clip on by `seconds`, firing the events passed; false when
  // the animator stopped (or changed state) on the way.
  bool Advance(double seconds);
  bool FireEvents(double from, double to, bool fromInclusive);
  bool Fire(const AnimationEvent& event);
  bool Sample();
  bool StillCurrent(uint64_t generation) const;
  bool Destroying() const;
  Outcome AfterInterruption(const Ref<Animator>& self) const;
  // Logs a content problem once per run for the controller, clip and subject.
  void Report(const std::string& clip, const std::string& subject, const std::string& message) const;

  AssetRef<AnimatorController> controller_;
  std::vector<char> triggers_;
  std::vector<Binding> bindings_;  // one per curve of the current clip
  int state_ = -1;
  double time_ = 0;
  bool fresh_ = false;  // events at 0 not yet fired
  bool ended_ = false;  // the clip reached its end (this tick, when looping)
  int64_t entryFrame_ = -1;
  uint64_t generation_ = 0;  // changes whenever the running state is replaced or stopped
  bool running_ = false;
};

}  // namespace Platform
