/*
 * Shows an item's name on its line by typing it in, or fades the line away when no item is left.
 * Both are tweens on the same label, so starting one first kills what could disturb it.
 */
#include "HiddenObjects/HOIndicatorElement.h"

#include "HiddenObjects/HOIndicator.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Tween/Tweens.h"
#include "Text/GameStrings.h"

namespace HiddenObjects {

REGISTER_TYPE(HOIndicatorElement) {
  type.Field("_text", &HOIndicatorElement::_text)
      .Field("nameID", &HOIndicatorElement::nameID)
      .Method("Show", &HOIndicatorElement::ShowName);
}

Platform::Text* HOIndicatorElement::text() {
  if (!_text) _text = GetComponent<Platform::Text>();
  return _text.get();
}

void HOIndicatorElement::Show(const std::optional<std::string>& value) {
  gameObject()->SetActive(true);
  Platform::Text* label = text();
  if (!value) {
    // With no label there is nothing to fade, so the line ends at once.
    if (!label) {
      OnFadedOut();
      return;
    }
    // Stops the typing from writing on into the fading label.
    typing_.Kill();
    Platform::Ref<HOIndicatorElement> self(this);
    fading_ = Platform::Tweens::DOFade(label, 0, fadeTime).OnComplete([self] {
      if (self) self->OnFadedOut();
    });
    return;
  }
  if (value->empty()) return;
  // Set before the label check, so StoreProgress finds the name even on a line without a label.
  nameID = *value;
  if (!label) return;
  // A fade left running would deactivate the line after it has been given a new item.
  fading_.Kill();
  typing_.Kill();
  label->SetText("");
  typing_ = Platform::Tweens::DOText(label, Text::GameStrings::GetString(nameID), typingTime)
                .SetEase(Platform::Ease::Linear)
                .SetAutoKill(false);
}

void HOIndicatorElement::OnFadedOut() {
  // Must precede CheckComplete, which would otherwise find this line still active and never close
  // on the last one.
  gameObject()->SetActive(false);
  if (HOIndicator* indicator = HOIndicator::Instance()) indicator->CheckComplete();
}

}  // namespace HiddenObjects
