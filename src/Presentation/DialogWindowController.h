#pragma once
// A dialog window: a label for the line, an animator and the tap callback
// of the running dialog step. The line is never written directly: Open,
// Next and NextChar store it and start an animation, and the animation puts
// it on screen by calling SetText while the text is hidden.
//
// Every call that starts an animation adds one global input block; the
// animation removes it at its end (RemoveBlocker, or Hide for "Close"), so
// nothing takes taps while a window animates.
//
// States: inactive; opening (after Show, blocked until RemoveBlocker);
// showing a line (waiting for the tap); changing line ("Next"/"NextChar",
// blocked); closing ("Close", blocked until Hide).
#include <string>
#include <vector>

#include "Platform/Animation/Animator.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Core/Ref.h"
#include "Platform/Tween/TweenHandle.h"
#include "Platform/UI/PointerHandlers.h"
#include "Platform/UI/Text.h"

namespace Presentation {

class DialogWindowController : public Platform::Behaviour, public Platform::IPointerClickHandler {
  PLATFORM_OBJECT(DialogWindowController, Platform::Behaviour)

 public:
  static constexpr const char* nextTrigger = "Next";
  static constexpr const char* nextCharTrigger = "NextChar";
  static constexpr const char* closeTrigger = "Close";

  Platform::Ref<Platform::Text> text;
  // On the window's own object; found there on first use when unset.
  Platform::Ref<Platform::Animator> animator_;
  // The line the next SetText shows.
  std::string nextText;
  // Large text (the reading setting): these rects grow by largeExtraHeight
  // (the window's frame and its content) while the label's size grows by
  // ReadingComfort::largeTextScale.
  std::vector<Platform::Ref<Platform::RectTransform>> layoutRects;
  float largeExtraHeight = 100;

  // The label's text. Setting it drops a screenplay speaker prefix.
  std::string DescriptoinText() const;
  void SetDescriptoinText(const std::string& value);
  // The running dialog step attaches its tap handler here.
  Platform::Event<>& ClickDialog() { return clickDialog_; }

  // Shows the window after `delay` seconds (at once for 0), which plays its
  // opening animation; the block is taken at once, so input stays blocked
  // through the delay too.
  virtual void Open(const std::string& line, float delay);
  virtual void Next(const std::string& line);
  virtual void NextChar(const std::string& line);
  void Close();
  // Activates the window (a delayed call from Open).
  void Show();
  // End of "Close": deactivates the window and removes one block.
  virtual void Hide();

  // Animation events.
  void HideObject();
  void SetText();
  void RemoveBlocker();

  void OnPointerClick(Platform::PointerEventData& data) override;
  // A tap on the window: while the line is still typing it shows the whole
  // line; otherwise it runs the attached step's handler.
  void Tap();
  // The line is typing (a text speed is set).
  bool IsTyping() const { return typing_.IsActive() && !typing_.IsComplete(); }
  void FinishTyping();
  // Lays the label and layoutRects out for the text size setting.
  void ApplyTextSize();

 protected:
  Platform::Animator* animator();
  void AddBlocker();
  // Sets an animator trigger; false (reported once) without an animator,
  // and the caller then does at once what the animation would have done, so
  // the story never waits on a block that nothing would remove.
  bool Animate(const char* trigger);
  // What the end of "NextChar" calls (RemoveBlocker here).
  virtual void EndOfNextChar() { RemoveBlocker(); }

 private:
  void ReportNoAnimator();

  Platform::Event<> clickDialog_;
  bool reportedNoAnimator_ = false;
  Platform::TweenHandle typing_;
  // As authored, taken before the first change.
  int baseFontSize_ = 0;
  std::vector<float> baseHeights_;
};

}  // namespace Presentation
