#pragma once
// The on-screen control that steps back to the previous line (a phone has
// no back key for it): a small arrow by the dialog window, bound in the
// scene to UIManager::PreviousStep. It shows the arrow (its `arrow` child)
// only while a dialog window is up and the story has a line before the
// current one, by the step-back rule.
//
// Whether there is such a line is the story engine's to say: it registers
// the question once at program start (SetQuery), so this folder does not
// call into the chapter manager. Without a registered question the arrow
// stays hidden.
#include <functional>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Ref.h"

namespace Presentation {

class StepBackButton : public Platform::Behaviour {
  PLATFORM_OBJECT(StepBackButton, Platform::Behaviour)

 public:
  // Shown and hidden; tapping it steps back.
  Platform::Ref<Platform::GameObject> arrow;

  using Query = std::function<bool()>;
  // Process-wide, like a type registration: it must look up the run's
  // objects each time it is called. Returns the question it replaces.
  static Query SetQuery(Query query);
  // The story has a line before the current one.
  static bool CanStepBack();

  bool IsShown() const;

 protected:
  void LateUpdate() override;
};

}  // namespace Presentation
