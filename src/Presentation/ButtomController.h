#pragma once
// The story scene's bottom bar. A tap on its hot zone slides up a panel of
// five buttons (main menu, chat, backlog, diary, options); `over`, a catcher shown
// while the bar is open, closes it again. Above the bar a new-message
// animation can be shown; while it shows, the bar stays closed.
//
// States: hidden (panel inactive, the hot zone takes taps), opening (panel
// sliding up, `over` inactive), open (`over` active), closing (sliding down).
#include "Platform/Animation/Animator.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Platform/Tween/TweenHandle.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/PointerHandlers.h"

namespace Presentation {

class ButtomController : public Platform::Behaviour, public Platform::IPointerClickHandler {
  PLATFORM_OBJECT(ButtomController, Platform::Behaviour)

 public:
  static constexpr float returnFadeTime = 0.5f;

  // The sliding panel with the four buttons.
  Platform::Ref<Platform::Transform> MoveAnchor;
  // The new-message animation object above the bar.
  Platform::Ref<Platform::Animator> messageAnimation;
  // Shown while the bar is open; pressing it calls OnPressOver.
  Platform::Ref<Platform::Button> over;
  // The hot zone's own image; its raycast target is off while the panel is out.
  Platform::Ref<Platform::Image> _image;
  float moveY = 150;
  float moveTime = 0.2f;

  bool IsVisible() const;
  bool IsVisibleMessageAnimation() const;

  // Nothing while the bar or the message animation is visible or a modal
  // window is open; otherwise slides the panel up and then shows `over`.
  void Show();
  // Stops an opening slide where it is, hides `over` and slides the panel
  // back down; at the end the hot zone takes taps again.
  void Hide();
  void OnPointerClick(Platform::PointerEventData& data) override;

  // Bound to the panel's buttons.
  void OnButtonReturn();
  void OnButtonChat();
  void OnButtonDiary();
  // Opens the backlog (Windows::BacklogWindow) of the lines read so far.
  void OnButtonBacklog();
  void OnButtonSetting();
  void ShowMessageAnimation();
  void HideMessageAnimation();
  void OnPressOver();

  // The running show tween (empty when none).
  const Platform::TweenHandle& ShowTween() const { return tw; }

 protected:
  void Awake() override;

 private:
  Platform::Image* image();
  Platform::GameObject* Panel() const { return MoveAnchor ? MoveAnchor->gameObject() : nullptr; }

  Platform::TweenHandle tw;
};

}  // namespace Presentation
