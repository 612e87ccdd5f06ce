/*
 * Drives a dialog window by animator triggers and holds a global input block for the length of
 * each animation. Open, Next and NextChar park the line in nextText; SetText later moves it to the
 * label, called by the animation or directly when there is no animator. The line may then be typed
 * out by a tween, which a tap completes before another tap can reach the step's handler. Each
 * block added needs one removal, so the paths without an animator make the calls that the
 * animation would have made.
 */
#include "Presentation/DialogWindowController.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Tween/Tweens.h"
#include "Presentation/ReadingComfort.h"
#include "Presentation/SpeakerPrefix.h"
#include "Presentation/UIManager.h"

namespace Presentation {

REGISTER_TYPE(DialogWindowController) {
  type.Field("text", &DialogWindowController::text)
      .Field("animator_", &DialogWindowController::animator_)
      .Field("nextText", &DialogWindowController::nextText)
      .Field("layoutRects", &DialogWindowController::layoutRects)
      .Field("largeExtraHeight", &DialogWindowController::largeExtraHeight)
      .Method("Close", &DialogWindowController::Close)
      .Method("Show", &DialogWindowController::Show)
      .Method("Hide", &DialogWindowController::Hide)
      .Method("HideObject", &DialogWindowController::HideObject)
      .Method("SetText", &DialogWindowController::SetText)
      .Method("RemoveBlocker", &DialogWindowController::RemoveBlocker);
}

std::string DialogWindowController::DescriptoinText() const { return text ? text->text() : std::string(); }

void DialogWindowController::SetDescriptoinText(const std::string& value) {
  if (!text) {
    Platform::Log::Error("Dialog window {0} has no text label for its line", gameObject()->Path());
    return;
  }
  text->SetText(SpeakerPrefix::Strip(value));
}

// The component found is cached; while none is found, each call searches again.
Platform::Animator* DialogWindowController::animator() {
  if (!animator_) animator_ = GetComponent<Platform::Animator>();
  return animator_.get();
}

void DialogWindowController::ReportNoAnimator() {
  if (reportedNoAnimator_) return;
  reportedNoAnimator_ = true;
  Platform::Log::Error("Dialog window {0} has no animator; its animations end at once", gameObject()->Path());
}

void DialogWindowController::AddBlocker() {
  if (UIManager* ui = UIManager::Instance()) ui->AddGlobalInputBlocker();
}

void DialogWindowController::RemoveBlocker() {
  if (UIManager* ui = UIManager::Instance()) ui->RemoveGlobalInputBlocker();
}

bool DialogWindowController::Animate(const char* trigger) {
  // An animator without a controller counts as no animator, since it has no animation that could
  // remove the block.
  if (Platform::Animator* a = animator(); a && a->controller()) {
    a->SetTrigger(trigger);
    return true;
  }
  ReportNoAnimator();
  return false;
}

void DialogWindowController::Open(const std::string& line, float delay) {
  nextText = line;
  AddBlocker();
  if (delay != 0)
    Invoke("Show", delay);
  else
    Show();
}

void DialogWindowController::Show() {
  gameObject()->SetActive(true);
  // The opening animation plays on activation; without one, the line shows
  // and the block goes at once.
  if (Platform::Animator* a = animator(); a && a->controller()) return;
  ReportNoAnimator();
  SetText();
  RemoveBlocker();
}

void DialogWindowController::Next(const std::string& line) {
  nextText = line;
  // Still waiting for its delayed Show: the opening animation will show the
  // newest line, and an inactive animator would drop the trigger (and with
  // it the block's removal).
  if (!gameObject()->activeInHierarchy()) return;
  AddBlocker();
  if (!Animate(nextTrigger)) {
    SetText();
    RemoveBlocker();
  }
}

void DialogWindowController::NextChar(const std::string& line) {
  nextText = line;
  // Returning before AddBlocker matters: an inactive window plays no animation, so a block added
  // here would have nothing to remove it.
  if (!gameObject()->activeInHierarchy()) return;
  AddBlocker();
  if (!Animate(nextCharTrigger)) {
    SetText();
    // Called through the virtual hook rather than RemoveBlocker, so a derived window's own end
    // work also happens without an animator.
    EndOfNextChar();
  }
}

void DialogWindowController::Close() {
  AddBlocker();
  // Without an animation, Hide runs at once and takes back the block added just above.
  if (!Animate(closeTrigger)) Hide();
}

void DialogWindowController::Hide() {
  gameObject()->SetActive(false);
  RemoveBlocker();
}

// Leaves the input blocks alone, unlike Hide, which also removes the one that Close added.
void DialogWindowController::HideObject() { gameObject()->SetActive(false); }

void DialogWindowController::SetText() {
  // The old tween is dropped without being completed, so it can't write the previous line over the
  // new one.
  if (typing_) typing_.Kill(false);
  typing_ = {};
  ApplyTextSize();
  SetDescriptoinText(nextText);
  if (!text) return;
  // Read back from the label so that the count and the typing use the line without its speaker
  // prefix.
  const std::string line = text->text();
  size_t characters = 0;
  // Counts UTF-8 characters by skipping continuation bytes (binary 10xxxxxx): "é!" is three bytes
  // but two characters. A byte count would make accented or Cyrillic lines type too slowly.
  for (char c : line)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  const float seconds = ReadingComfort::TypingSeconds(characters);
  // With no typing time the whole line is already on the label, so nothing more is needed.
  if (seconds <= 0) return;
  text->SetText("");
  typing_ = Platform::Tweens::DOText(text.get(), line, seconds);
}

void DialogWindowController::FinishTyping() {
  if (IsTyping()) typing_.Kill(true);
  typing_ = {};
}

void DialogWindowController::Tap() {
  if (IsTyping()) {
    FinishTyping();
    return;
  }
  if (!clickDialog_.Empty()) clickDialog_.Invoke();
}

void DialogWindowController::OnPointerClick(Platform::PointerEventData&) { Tap(); }

void DialogWindowController::ApplyTextSize() {
  const bool large = ReadingComfort::LargeText();
  if (text) {
    // Zero means the authored size has not been taken yet. It is read once, before the first
    // change, so repeated calls scale from the same base instead of compounding.
    if (baseFontSize_ == 0) baseFontSize_ = text->fontSize();
    // Adding 0.5 before the cast rounds to the nearest whole size: a product of 37.5 becomes 38.
    text->SetFontSize(large
                          ? static_cast<int>(static_cast<float>(baseFontSize_) * ReadingComfort::largeTextScale + 0.5f)
                          : baseFontSize_);
  }
  // Heights are taken again only when the number of rects differs. An unset rect stores 0 to keep
  // the indexes of both lists aligned.
  if (baseHeights_.size() != layoutRects.size()) {
    baseHeights_.clear();
    for (const auto& rect : layoutRects) baseHeights_.push_back(rect ? rect->sizeDelta().y : 0);
  }
  for (size_t i = 0; i < layoutRects.size(); ++i) {
    Platform::RectTransform* rect = layoutRects[i].get();
    if (!rect) continue;
    Platform::Vector2 size = rect->sizeDelta();
    // Set from the authored height, not the current one: with a base of 200 and an extra of 100,
    // repeated calls stay at 300, and turning large text off gives 200 again.
    size.y = baseHeights_[i] + (large ? largeExtraHeight : 0);
    rect->SetSizeDelta(size);
  }
}

}  // namespace Presentation
