/*
 * Sets a message label and fires open and close triggers on the parent's animator, with no
 * visibility flag of its own: the bar's local y decides. Both components are looked up on demand
 * and kept, and a failed lookup is tried and logged again at the next call.
 */
#include "Presentation/BlackBarController.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Transform.h"

namespace Presentation {

REGISTER_TYPE(BlackBarController) {
  type.Method("Show", &BlackBarController::Show).Method("Hide", &BlackBarController::Hide);
}

Platform::Animator* BlackBarController::animator() {
  if (!_animator) {
    Platform::GameObject* parent = gameObject()->parent();
    if (parent) _animator = parent->GetComponent<Platform::Animator>();
    if (!_animator)
      Platform::Log::Error("BlackBarController on {0}: the parent object has no animator", gameObject()->Path());
  }
  return _animator.get();
}

Platform::Text* BlackBarController::text() {
  if (!_text) {
    for (const auto& child : gameObject()->Children())
      if (Platform::Text* label = child->GetComponentInChildren<Platform::Text>(true)) {
        _text = label;
        break;
      }
    if (!_text) Platform::Log::Error("BlackBarController on {0}: no text label below the bar", gameObject()->Path());
  }
  return _text.get();
}

// A y of exactly 0 counts as hidden. Setting a trigger does not change the answer by itself; only
// the bar's movement does.
bool BlackBarController::IsVisible() const { return transform()->localPosition().y < 0; }

void BlackBarController::SetTrigger(const char* trigger) {
  if (Platform::Animator* a = animator()) a->SetTrigger(trigger);
}

void BlackBarController::Show(std::string message) {
  // The text changes even when the bar is already out, so a second message replaces the first
  // without another slide.
  if (Platform::Text* label = text()) label->SetText(std::move(message));
  if (!IsVisible()) SetTrigger(openTrigger);
}

void BlackBarController::Hide() {
  if (IsVisible()) SetTrigger(closeTrigger);
}

}  // namespace Presentation
