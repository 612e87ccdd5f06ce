/*
 * Shows and hides a text label, at once or by tweening its alpha. FadeShow goes through Show, so
 * text and activation are in place before the tween starts, while FadeHide keeps the object active
 * until its tween has ended.
 */
#include "Presentation/HeaderController.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Tween/Tweens.h"

namespace Presentation {

REGISTER_TYPE(HeaderController) {
  type.Method("Show", &HeaderController::Show).Method("Hide", &HeaderController::Hide);
}

Platform::Text* HeaderController::text() {
  if (!_text) {
    _text = GetComponent<Platform::Text>();
    if (!_text) Platform::Log::Error("HeaderController on {0}: the object has no text label", gameObject()->Path());
  }
  return _text.get();
}

void HeaderController::Show(std::string value) {
  if (Platform::Text* label = text()) label->SetText(std::move(value));
  gameObject()->SetActive(true);
}

void HeaderController::Hide() { gameObject()->SetActive(false); }

Platform::TweenHandle HeaderController::FadeShow(std::string value, float time) {
  Show(std::move(value));
  // Set before the tween is made, so the fade starts from transparent whatever alpha the label
  // had.
  if (Platform::Text* label = text()) label->SetAlpha(0);
  return Platform::Tweens::DOFade(text(), 1, time);
}

Platform::TweenHandle HeaderController::FadeHide(float time) {
  Platform::Ref<HeaderController> self(this);
  return Platform::Tweens::DOFade(text(), 0, time).OnComplete([self] {
    if (self) self->Hide();
  });
}

}  // namespace Presentation
