#pragma once
// A component with an enabled flag, routines and delayed calls.
#include <string>
#include <string_view>

#include "Platform/Core/Component.h"
#include "Platform/Routines/Routine.h"

namespace Platform {

class Behaviour : public Component {
  PLATFORM_OBJECT(Behaviour, Component)

 public:
  bool enabled() const override { return enabled_; }
  void SetEnabled(bool value);

  // Runs the routine at once up to its first wait. Refused (error, empty
  // handle) when the object is not active in the hierarchy.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // Delayed calls of registered methods by name, in scaled time. They are
  // cancelled by CancelInvoke or the component's destruction only.
  void Invoke(std::string_view method, float delaySeconds);
  void InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;
  bool IsInvoking() const;

 private:
  bool enabled_ = true;
};

}  // namespace Platform
