#include "Text/TextPrintingAnimator.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Text.h"
#include "Text/GameStrings.h"

namespace Text {

REGISTER_TYPE(TextPrintingAnimator) {
  type.Property(
          "keyID", [](const TextPrintingAnimator& a) { return a.keyID(); },
          [](TextPrintingAnimator& a, std::string key) { a.SetKeyID(std::move(key)); })
      .Property(
          "time", [](const TextPrintingAnimator& a) { return a.time(); },
          [](TextPrintingAnimator& a, float seconds) { a.SetTime(seconds); })
      .Property(
          "frames", [](const TextPrintingAnimator& a) { return a.frames(); },
          [](TextPrintingAnimator& a, std::vector<std::string> frames) { a.SetFrames(std::move(frames)); });
}

TextPrintingAnimator::TextPrintingAnimator()
    // The fourth frame has three leading spaces: the dots step right and back.
    : frames_{"  ...", "  .. .", "  . ..", "   ...", "  . ..", "  .. ."} {}

void TextPrintingAnimator::Awake() { printingText_ = Platform::Ref<Platform::Text>(GetComponent<Platform::Text>()); }

void TextPrintingAnimator::OnEnable() {
  Platform::Text* label = printingText_.get();
  if (!label) {
    Platform::Log::Error("TextPrintingAnimator on {0}: the object has no text label for key {1}", gameObject()->Path(),
                         keyID_);
    return;
  }
  label->SetText(GameStrings::GetString(keyID_));
  label->SetAlpha(0);
  fade_.Kill();
  fade_ = Platform::Tweens::DOFade(label, 1, kFadeSeconds);
  printingString_ = label->text();
  routine_ = StartCoroutine(Print());
}

void TextPrintingAnimator::OnDisable() {
  // Stopped here as well, not only with the object: a routine left running
  // after disabling the component alone would write dots over the plain text.
  StopCoroutine(routine_);
  routine_ = {};
  if (Platform::Text* label = printingText_.get()) label->SetText(printingString_);
}

Platform::Routine TextPrintingAnimator::Print() {
  for (;;) {
    if (frames_.empty()) co_return;  // nothing to show, and no wait to pace the loop
    for (size_t i = 0; i < frames_.size(); ++i) {
      if (Platform::Text* label = printingText_.get()) label->SetText(printingString_ + frames_[i]);
      co_await Platform::WaitForSeconds(time_);
    }
  }
}

}  // namespace Text
