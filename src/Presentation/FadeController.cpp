/*
 * Fades the image on its own object by tweening alpha, and ties the object's active state to the
 * outcome. Each fade activates the object before its tween starts and leaves the rest to
 * OnComplete. Where a fade hides the object, it does so before the caller's action runs, so an
 * action that shows the object again is not undone.
 */
#include "Presentation/FadeController.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Tween/Tweens.h"

namespace Presentation {

REGISTER_TYPE(FadeController) {
  type.Method("Show", &FadeController::Show)
      .Method("Hide", &FadeController::Hide)
      .Method("SetFade", &FadeController::SetFade)
      .Method("FadeShow", &FadeController::FadeShowFor)
      .Method("FadeHide", &FadeController::FadeHideFor);
}

Platform::Image* FadeController::image() {
  // Only a successful lookup is kept: while the image is missing, each call searches and logs
  // again.
  if (!_image) {
    _image = GetComponent<Platform::Image>();
    if (!_image) Platform::Log::Error("FadeController on {0}: the object has no image", gameObject()->Path());
  }
  return _image.get();
}

void FadeController::SetAlpha(float alpha) {
  if (Platform::Image* img = image()) img->SetAlpha(alpha);
}

void FadeController::Show() { gameObject()->SetActive(true); }

void FadeController::Hide() { gameObject()->SetActive(false); }

Platform::TweenHandle FadeController::FadeShow(float time, Action action) {
  Show();
  SetAlpha(0);
  return Platform::Tweens::DOFade(image(), 1, time).OnComplete([action = std::move(action)] {
    if (action) action();
  });
}

Platform::TweenHandle FadeController::FadeHide(float time, Action action) {
  Show();
  // Tested when the tween ends, so Hide is skipped if the Ref no longer holds a controller, while
  // the action still runs.
  Platform::Ref<FadeController> self(this);
  return Platform::Tweens::DOFade(image(), 0, time).OnComplete([self, action = std::move(action)] {
    if (self) self->Hide();
    if (action) action();
  });
}

Platform::TweenHandle FadeController::LiteFadeShow(float start_value, float finish_value, float time, Action action) {
  if (time == 0) {
    SetFade(finish_value);
    return {};
  }
  Show();
  SetAlpha(start_value);
  Platform::Ref<FadeController> self(this);
  return Platform::Tweens::DOFade(image(), finish_value, time)
      .OnComplete([self, finish_value, action = std::move(action)] {
        if (self && finish_value <= 0) self->Hide();
        if (action) action();
      });
}

void FadeController::SetFade(float value) {
  SetAlpha(value);
  gameObject()->SetActive(value != 0);
}

}  // namespace Presentation
