/*
 * Gives components an enabled flag and passes the rest on: enabling to Lifecycle, routines and
 * delayed calls to the current Engine's schedulers, with this component as their owner. Only the
 * flag is stored here, and the routine and delayed-call functions need a current engine.
 */
#include "Platform/Core/Behaviour.h"

#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Lifecycle.h"
#include "Platform/Core/Log.h"

namespace Platform {

REGISTER_TYPE(Behaviour) {
  // Writing the property goes through SetEnabled, so it has the same lifecycle effects as a call
  // from code.
  type.Property(
      "enabled", [](const Behaviour& b) { return b.enabled(); }, [](Behaviour& b, bool v) { b.SetEnabled(v); });
}

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  // Set before Lifecycle is called, so hooks that read enabled() see the new value.
  enabled_ = value;
  if (value)
    Lifecycle::EnableComponent(*this);
  else
    Lifecycle::DisableComponent(*this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  if (!routine) return {};
  // Only the object's state counts: a disabled component on an active object can still start
  // routines. An empty routine is turned away above without an error.
  if (!gameObject() || !gameObject()->activeInHierarchy()) {
    Log::Error("Routine on {0} ({1}) could not start: the object is inactive", name(), GetType().Name());
    return {};
  }
  return Engine::Current().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) { Engine::Current().Routines().Stop(handle); }

void Behaviour::StopAllCoroutines() { Engine::Current().Routines().StopAll(*this); }

void Behaviour::Invoke(std::string_view method, float delaySeconds) {
  Engine::Current().Delayed().Schedule(*this, method, delaySeconds);
}

void Behaviour::InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
  Engine::Current().Delayed().Schedule(*this, method, delaySeconds, repeatSeconds);
}

// nullopt stands for every method of this component.
void Behaviour::CancelInvoke() { Engine::Current().Delayed().Cancel(*this, std::nullopt); }

void Behaviour::CancelInvoke(std::string_view method) { Engine::Current().Delayed().Cancel(*this, method); }

bool Behaviour::IsInvoking(std::string_view method) const {
  return Engine::Current().Delayed().IsPending(*this, method);
}

bool Behaviour::IsInvoking() const { return Engine::Current().Delayed().IsPending(*this, std::nullopt); }

}  // namespace Platform
