#pragma once
// A full-screen fade: an image whose alpha alone is changed (its red, green
// and blue stay as authored). The story fade and the scene-switch fade are
// both of this kind.
#include <functional>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/Tween/TweenHandle.h"
#include "Platform/UI/Image.h"

namespace Presentation {

class FadeController : public Platform::Behaviour {
  PLATFORM_OBJECT(FadeController, Platform::Behaviour)

 public:
  using Action = std::function<void()>;

  // Activate / deactivate the fade object.
  void Show();
  void Hide();
  // Active, alpha 0, then to 1 over `time`; `action` when done. Stays active
  // and opaque.
  Platform::TweenHandle FadeShow(float time, Action action = {});
  // Active, from the current alpha to 0 over `time`; when done the object is
  // deactivated, then `action` runs.
  Platform::TweenHandle FadeHide(float time, Action action = {});
  // With `time` exactly 0: SetFade(finish_value), no tween, no action.
  // Otherwise active, alpha start_value, to finish_value over `time`; when
  // done the object goes inactive if finish_value <= 0, then `action` runs.
  Platform::TweenHandle LiteFadeShow(float start_value, float finish_value, float time, Action action = {});
  // Alpha = value; the object is active exactly when value is not 0.
  void SetFade(float value);

  // The image on this object (looked up once).
  Platform::Image* image();

  // The forms that callback lists and animation events call by name
  // ("FadeShow" / "FadeHide" with the time as argument).
  void FadeShowFor(float time) { FadeShow(time); }
  void FadeHideFor(float time) { FadeHide(time); }

 private:
  void SetAlpha(float alpha);

  Platform::Ref<Platform::Image> _image;
};

}  // namespace Presentation
