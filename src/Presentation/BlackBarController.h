#pragma once
// The black message bar of the top overlay. The animator of the bar's parent
// slides it in ("Open") and out ("Close"); the bar counts as visible while
// its local y is below 0.
#include <string>

#include "Platform/Animation/Animator.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Text.h"

namespace Presentation {

class BlackBarController : public Platform::Behaviour {
  PLATFORM_OBJECT(BlackBarController, Platform::Behaviour)

 public:
  static constexpr const char* openTrigger = "Open";
  static constexpr const char* closeTrigger = "Close";

  // Sets the text; slides the bar in unless it is already visible.
  void Show(std::string message);
  // Slides the bar out if it is visible.
  void Hide();
  bool IsVisible() const;

  // Looked up once: the parent's animator, the first label below the bar.
  Platform::Animator* animator();
  Platform::Text* text();

 private:
  void SetTrigger(const char* trigger);

  Platform::Ref<Platform::Animator> _animator;
  Platform::Ref<Platform::Text> _text;
};

}  // namespace Presentation
