#pragma once
// The chapter header: a label on its own object, shown, hidden or faded.
#include <string>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/Tween/TweenHandle.h"
#include "Platform/UI/Text.h"

namespace Presentation {

class HeaderController : public Platform::Behaviour {
  PLATFORM_OBJECT(HeaderController, Platform::Behaviour)

 public:
  // Sets the text and activates the label.
  void Show(std::string value);
  void Hide();
  // Show(value) at alpha 0, then to alpha 1 over `time`.
  Platform::TweenHandle FadeShow(std::string value, float time);
  // To alpha 0 over `time`, then Hide().
  Platform::TweenHandle FadeHide(float time);

  // The label on this object (looked up once).
  Platform::Text* text();

 private:
  Platform::Ref<Platform::Text> _text;
};

}  // namespace Presentation
