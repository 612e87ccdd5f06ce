/*
 * Steps an animator through its controller's states each tick and writes the current clip's pose
 * to the scene. Entering a state resolves the clip's curve targets into bindings_. A step then
 * takes a trigger transition if one is due, moves time on and fires the events passed, takes an
 * exit transition if the clip has ended, and writes the curves. Event methods and SetActive can
 * run code that replaces the state, disables the animator or destroys it. Each of those calls is
 * therefore followed by a comparison with the generation_ taken before it, and a mismatch abandons
 * the step.
 */
#include "Platform/Animation/Animator.h"

#include "Platform/Animation/AnimatorService.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Core/Transform.h"
#include "Platform/Reflection/TypeInfo.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Graphic.h"

namespace Platform {

// Clip events look methods up by these registered names, and the animator is itself a component of
// its object, so an event can call Play or SetTrigger on it.
REGISTER_TYPE(Animator) {
  type.Property(
          "controller", [](const Animator& a) { return a.controller(); },
          [](Animator& a, AssetRef<AnimatorController> c) { a.SetController(std::move(c)); })
      .Method("SetTrigger", &Animator::SetTrigger)
      .Method("ResetTrigger", &Animator::ResetTrigger)
      .Method("Play", &Animator::Play);
}

namespace {
constexpr double kEpsilon = 1e-6;  // summed frame times round either way
// An event at time 0 that plays its own state again would restart the tick forever; after the last
// pass the rest waits for the next tick.
constexpr int kMaxPasses = 4;      // restarts after an event replaced the state
// When the limit is hit, the time still left over is dropped and the clip stands at its end.
constexpr int kMaxWraps = 1000;    // loops of a very short clip within one tick

// Writes one sampled value to a component; a component of another class is left alone.
// Single-channel kinds read the current value first, so separate x and y curves on one object
// combine instead of resetting each other. Active does nothing here because it belongs to the
// object, and Sample handles it.
void Apply(AnimatedProperty kind, Component& component, const float* v) {
  switch (kind) {
    case AnimatedProperty::Active:
      break;
    case AnimatedProperty::CanvasGroupAlpha:
      if (auto* group = dynamic_cast<CanvasGroup*>(&component)) group->SetAlpha(v[0]);
      break;
    case AnimatedProperty::GraphicAlpha:
      if (auto* graphic = dynamic_cast<Graphic*>(&component)) graphic->SetColor(graphic->color().WithAlpha(v[0]));
      break;
    case AnimatedProperty::GraphicColor:
      if (auto* graphic = dynamic_cast<Graphic*>(&component)) graphic->SetColor({v[0], v[1], v[2], v[3]});
      break;
    case AnimatedProperty::AnchoredPositionX:
      if (auto* rect = dynamic_cast<RectTransform*>(&component))
        rect->SetAnchoredPosition({v[0], rect->anchoredPosition().y});
      break;
    case AnimatedProperty::AnchoredPositionY:
      if (auto* rect = dynamic_cast<RectTransform*>(&component))
        rect->SetAnchoredPosition({rect->anchoredPosition().x, v[0]});
      break;
    case AnimatedProperty::LocalScale:
    case AnimatedProperty::LocalScaleX:
    case AnimatedProperty::LocalScaleY:
    case AnimatedProperty::LocalScaleZ:
      if (auto* t = dynamic_cast<Transform*>(&component)) {
        Vector3 s = t->localScale();
        if (kind == AnimatedProperty::LocalScale) s = {v[0], v[1], v[2]};
        if (kind == AnimatedProperty::LocalScaleX) s.x = v[0];
        if (kind == AnimatedProperty::LocalScaleY) s.y = v[0];
        if (kind == AnimatedProperty::LocalScaleZ) s.z = v[0];
        t->SetLocalScale(s);
      }
      break;
  }
}
}  // namespace

void Animator::SetController(AssetRef<AnimatorController> controller) {
  controller_ = std::move(controller);
  triggers_.assign(Controller() ? Controller()->triggers().size() : 0, 0);
  state_ = -1;
  // The bindings run parallel to the old clip's curves and mean nothing for the new controller.
  bindings_.clear();
  // Needed even though EnterState counts up too: with no new controller, or while not running,
  // this is the only sign to a tick in progress that its state is gone.
  ++generation_;
  if (running_ && Controller()) EnterState(Controller()->defaultState());
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  std::string name = controller ? controller->name() : std::string();
  SetController(AssetRef<AnimatorController>(std::move(name), std::move(controller)));
}

void Animator::OnEnable() {
  running_ = true;
  triggers_.assign(Controller() ? Controller()->triggers().size() : 0, 0);
  if (Controller()) {
    EnterState(Controller()->defaultState());
  } else {
    // A state of -1 turns Step into a no-op until a controller arrives.
    state_ = -1;
    ++generation_;
  }
  AnimatorService::Get().Register(*this);
}

// State and time are left as they are, so the state name can still be queried; OnEnable starts
// over anyway.
void Animator::OnDisable() {
  running_ = false;
  ++generation_;  // stops a tick in progress
  AnimatorService::Get().Unregister(*this);
}

// Only raises a flag; the state changes in a later Step. The warning for an unknown trigger is
// keyed by controller and trigger name, so objects sharing a controller do not repeat it, while
// the one for a missing controller is keyed by object path.
void Animator::SetTrigger(const std::string& name) {
  const AnimatorController* c = Controller();
  if (!c) {
    if (AnimatorService::Get().FirstReport("no controller|" + gameObject()->Path()))
      Log::Warning("Animator on {0}: SetTrigger(\"{1}\") without a controller", gameObject()->Path(), name);
    return;
  }
  int index = c->FindTrigger(name);
  if (index < 0) {
    if (AnimatorService::Get().FirstReport(c->name() + "|trigger|" + name))
      Log::Warning("Animator on {0}: controller \"{1}\" has no trigger \"{2}\"", gameObject()->Path(), c->name(), name);
    return;
  }
  triggers_.resize(c->triggers().size(), 0);
  triggers_[static_cast<size_t>(index)] = 1;
}

// Unlike SetTrigger, an unknown name or a missing controller is ignored silently.
void Animator::ResetTrigger(const std::string& name) {
  const AnimatorController* c = Controller();
  int index = c ? c->FindTrigger(name) : -1;
  if (index >= 0 && static_cast<size_t>(index) < triggers_.size()) triggers_[static_cast<size_t>(index)] = 0;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const AnimatorController* c = Controller();
  int index = c ? c->FindTrigger(name) : -1;
  return index >= 0 && static_cast<size_t>(index) < triggers_.size() && triggers_[static_cast<size_t>(index)];
}

// Playing the state that is already current restarts it. Called from an event, it raises
// generation_, so the interrupted step ends and Tick runs the new state in another pass.
void Animator::Play(const std::string& stateName) {
  const AnimatorController* c = Controller();
  int state = c ? c->FindState(stateName) : -1;
  if (state < 0) {
    Log::Error("Animator on {0}: controller \"{1}\" has no state \"{2}\"", gameObject()->Path(),
               c ? c->name() : std::string("(none)"), stateName);
    return;
  }
  EnterState(state);
}

std::string Animator::GetCurrentStateName() const {
  const AnimatorController* c = Controller();
  if (!c || state_ < 0) return {};
  return c->states()[static_cast<size_t>(state_)].name;
}

bool Animator::IsInState(std::string_view name) const {
  const AnimatorController* c = Controller();
  return c && state_ >= 0 && c->states()[static_cast<size_t>(state_)].name == name;
}

// Needs a controller, since Bind dereferences it. The new state's events and pose are not handled
// here but in the next Step, which sees fresh_ and fires the events at 0.
void Animator::EnterState(int state) {
  state_ = state;
  time_ = 0;
  fresh_ = true;
  ended_ = false;
  entryFrame_ = Engine::Current().TimeData().frameCount;
  ++generation_;
  Bind();
}

// Looks targets up once per state entry, so Sample does no searching; an object added under a path
// later is not found until the state is entered again.
void Animator::Bind() {
  bindings_.clear();
  const AnimationClip* clip = Controller()->ClipOf(state_);
  if (!clip) return;
  // Sized for all curves up front: a failed curve keeps an invalid entry, so that bindings_[i]
  // still belongs to curves[i].
  bindings_.resize(clip->curves.size());
  for (size_t i = 0; i < clip->curves.size(); ++i) {
    const AnimationCurve& curve = clip->curves[i];
    GameObject* target = curve.path.empty() ? gameObject() : gameObject()->Find(curve.path);
    if (!target) {
      Report(clip->name, "path " + curve.path,
             "no object at path \"" + curve.path + "\" under " + gameObject()->Path() + " (property " + curve.property +
                 ")");
      continue;
    }
    Binding& binding = bindings_[i];
    binding.object = target;
    if (curve.componentType) {
      Component* component = target->GetComponent(*curve.componentType);
      if (!component) {
        Report(clip->name, "path " + curve.path + " " + curve.property,
               "object " + target->Path() + " (path \"" + curve.path + "\") has no " + curve.componentType->Name() +
                   " for " + curve.property);
        continue;
      }
      binding.component = component;
    }
    binding.valid = true;
  }
}

void Animator::Tick(float deltaTime) {
  // Kept for the tick: an event may swap the controller under its clips.
  std::shared_ptr<const AnimatorController> keep = controller_.shared();
  // Only the first pass carries the frame's time; a restarted pass gets 0, so the time is not
  // spent twice.
  for (int pass = 0; pass < kMaxPasses; ++pass)
    if (Step(pass == 0 ? deltaTime : 0) != Outcome::Restart) return;
}

// Runs one pass in a fixed order: trigger, time and events, exit transition, pose. The pose comes
// last so that it shows the state the pass ended in.
Animator::Outcome Animator::Step(double deltaTime) {
  const AnimatorController* c = Controller();
  if (!c || state_ < 0 || !running_) return Outcome::Done;
  Ref<Animator> self(this);
  int to = TriggerTransition();
  if (to >= 0) EnterState(to);
  const AnimatorState& state = c->states()[static_cast<size_t>(state_)];
  const bool enteredThisFrame = entryFrame_ == Engine::Current().TimeData().frameCount;
  // At speed 2, a frame of 0.016 s moves the clip by 0.032 s. In the entry frame the step is 0,
  // which still fires the events at 0.
  if (!Advance(enteredThisFrame ? 0 : deltaTime * state.speed)) return AfterInterruption(self);
  if (ended_) {
    int next = ExitTransition(true);
    if (next >= 0) {
      EnterState(next);
      // Fires the new state's events at 0 in this pass. Its own exit transition is not examined
      // until a later step, even if its clip has no length.
      if (!Advance(0)) return AfterInterruption(self);
    }
  }
  if (!Sample()) return AfterInterruption(self);
  return Outcome::Done;
}

// Tests self before any member is read, because the event may have destroyed the animator.
Animator::Outcome Animator::AfterInterruption(const Ref<Animator>& self) const {
  if (!self || !running_ || !isActiveAndEnabled() || Destroying()) return Outcome::Stopped;
  return Outcome::Restart;
}

// Takes the first match in stored order and clears only that trigger; other set triggers wait for
// later ticks. An any-state transition may lead to the current state, which then restarts.
int Animator::TriggerTransition() {
  for (const AnimatorTransition& t : Controller()->transitions()) {
    if (t.exitTime || t.trigger < 0) continue;
    if (t.from != AnimatorTransition::kAnyState && t.from != state_) continue;
    if (static_cast<size_t>(t.trigger) >= triggers_.size() || !triggers_[static_cast<size_t>(t.trigger)]) continue;
    triggers_[static_cast<size_t>(t.trigger)] = 0;
    return t.to;
  }
  return -1;
}

// Advance asks with consume false, just to learn whether a looping clip should stop; Step asks
// again with true. Clearing the trigger on the first call would make the second one miss the
// transition.
int Animator::ExitTransition(bool consume) {
  for (const AnimatorTransition& t : Controller()->transitions()) {
    if (!t.exitTime || t.from != state_) continue;
    if (t.trigger >= 0) {
      if (static_cast<size_t>(t.trigger) >= triggers_.size() || !triggers_[static_cast<size_t>(t.trigger)]) continue;
      if (consume) triggers_[static_cast<size_t>(t.trigger)] = 0;
    }
    return t.to;
  }
  return -1;
}

// A looping 1 s clip at 0.9 s that moves on by 0.3 s fires the events after 0.9 up to 1.0, wraps,
// fires those from 0 to 0.2 and stands at 0.2. A state without a clip has length 0 and so ends at
// once.
bool Animator::Advance(double seconds) {
  const AnimatorController* c = Controller();
  const AnimationClip* clip = c->ClipOf(state_);
  const double length = clip ? clip->duration : 0;
  // A loop of no length would wrap without using up any time, so it counts as not looping.
  const bool loop = c->states()[static_cast<size_t>(state_)].loop && length > kEpsilon;
  if (loop) ended_ = false;
  double from = time_;
  bool inclusive = fresh_;
  // Cleared, like time_ is set, before events fire: an event may enter a new state, whose fresh
  // values must not be overwritten afterwards.
  fresh_ = false;
  double to = time_ + seconds;
  for (int wraps = 0;; ++wraps) {
    if (to < length - kEpsilon) {
      time_ = to;
      return FireEvents(from, to, inclusive);
    }
    time_ = length;
    if (!FireEvents(from, length, inclusive)) return false;
    ended_ = true;
    // A looping clip stops at its end only for a transition that leaves now.
    if (!loop || wraps >= kMaxWraps || ExitTransition(false) >= 0) return true;
    to -= length;
    from = 0;
    inclusive = true;
    time_ = 0;
  }
}

// Fires events after `from` up to and including `to`. Going from 0.5 to 0.6, an event at 0.5 is
// skipped because the step before fired it, and one at 0.6 fires. fromInclusive admits the start
// on entry and after a wrap. The early break relies on the list being in time order.
bool Animator::FireEvents(double from, double to, bool fromInclusive) {
  const AnimationClip* clip = Controller()->ClipOf(state_);
  if (!clip) return true;
  for (const AnimationEvent& event : clip->events) {
    if (event.time > to + kEpsilon) break;
    if (fromInclusive ? event.time < from - kEpsilon : event.time <= from + kEpsilon) continue;
    if (!Fire(event)) return false;
  }
  return true;
}

// Calls every component that has the method, but stops at the first call that replaces or stops
// the state; the remaining components then do not get the event.
bool Animator::Fire(const AnimationEvent& event) {
  Ref<Animator> self(this);
  const uint64_t generation = generation_;
  GameObject* go = gameObject();
  bool received = false;
  // Index loop: a call may add components.
  for (size_t i = 0; i < go->Components().size(); ++i) {
    Component* component = go->Components()[i].get();
    if (component->IsDestroying()) continue;
    const MethodInfo* method = component->GetType().FindMethod(event.function);
    if (!method) continue;
    received = true;
    method->invoke(*component, event.argument);
    if (!self || !StillCurrent(generation)) return false;
  }
  if (!received) {
    const AnimationClip* clip = Controller()->ClipOf(state_);
    Report(clip ? clip->name : std::string(), "method " + event.function,
           Format("no component of {0} has a method \"{1}\" (event at {2} s)", go->Path(), event.function, event.time));
  }
  return true;
}

// Writes the curves in list order, so a later curve on the same property wins. Targets that have
// gone since Bind are skipped.
bool Animator::Sample() {
  const AnimationClip* clip = Controller()->ClipOf(state_);
  if (!clip) return true;
  Ref<Animator> self(this);
  const uint64_t generation = generation_;
  const float time = static_cast<float>(time_);
  for (size_t i = 0; i < clip->curves.size() && i < bindings_.size(); ++i) {
    const Binding& binding = bindings_[i];
    if (!binding.valid) continue;
    GameObject* target = binding.object.get();
    if (!target) continue;
    const AnimationCurve& curve = clip->curves[i];
    float value[4] = {0, 0, 0, 0};
    curve.Evaluate(time, value);
    if (curve.kind == AnimatedProperty::Active) {
      // Switching off the animator's own object or a parent disables the animator in the middle of
      // the pose, and the remaining curves are then not written.
      target->SetActive(value[0] > 0.5f);
      if (!self || !StillCurrent(generation)) return false;
    } else if (Component* component = binding.component.get()) {
      Apply(curve.kind, *component, value);
    }
  }
  return true;
}

// Comparing generations also catches a restart of the same state, which comparing state_ would
// miss.
bool Animator::StillCurrent(uint64_t generation) const {
  return running_ && generation_ == generation && isActiveAndEnabled() && !Destroying();
}

// Walks up the parents because the mark may sit on an ancestor only.
bool Animator::Destroying() const {
  if (IsDestroying()) return true;
  for (const GameObject* go = gameObject(); go; go = go->parent())
    if (go->IsDestroying()) return true;
  return false;
}

// The message is not part of the key, so a second object with the same missing path under the same
// controller adds no log line.
void Animator::Report(const std::string& clip, const std::string& subject, const std::string& message) const {
  const std::string controller = Controller() ? Controller()->name() : std::string();
  if (!AnimatorService::Get().FirstReport(controller + "|" + clip + "|" + subject)) return;
  Log::Error("Animator controller \"{0}\", clip \"{1}\": {2}", controller, clip, message);
}

}  // namespace Platform
