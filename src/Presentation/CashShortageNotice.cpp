/*
 * Answers an unaffordable price by shaking one rectangle and fading a message in and out.
 * OnCounterClick takes the price from the dialog window, Refuse compares it with the balance, and
 * only a shortfall reaches Shake and Tell. The two effects have separate tween handles, each
 * killed before its successor starts, and OnDisable kills both and puts the rectangle back.
 */
#include "Presentation/CashShortageNotice.h"

#include "Economy/CashDisplayPanelController.h"
#include "Platform/Core/Log.h"
#include "Platform/Tween/Sequence.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Presentation/DialogsManeger.h"
#include "Presentation/MainDialogWindowController.h"
#include "Presentation/UIManager.h"
#include "Text/GameStrings.h"
#include "Text/StringInject/StringInjectExtension.h"

namespace Presentation {

REGISTER_TYPE(CashShortageNotice) {
  type.Field("shaken", &CashShortageNotice::shaken)
      .Field("notice", &CashShortageNotice::notice)
      .Field("noticeText", &CashShortageNotice::noticeText)
      .Field("messageKey", &CashShortageNotice::messageKey)
      .Field("showTime", &CashShortageNotice::showTime)
      .Method("OnCounterClick", &CashShortageNotice::OnCounterClick);
}

void CashShortageNotice::Awake() {
  if (!shaken) shaken = GetComponent<Platform::RectTransform>();
  if (Platform::CanvasGroup* group = notice.get()) group->gameObject()->SetActive(false);
}

void CashShortageNotice::OnDisable() {
  // A shake cut short must not leave the counter off its place.
  shake_.Kill();
  fade_.Kill();
  // Only x is restored, and only when a shake was under way; otherwise restX_ may be out of date,
  // or still 0, and would move the counter.
  if (shaking_)
    if (Platform::RectTransform* rect = shaken.get()) rect->SetAnchoredPosition({restX_, rect->anchoredPosition().y});
  shaking_ = false;
}

int CashShortageNotice::PaidOptionPrice() {
  Presentation::DialogsManeger* dialogs = Presentation::UIManager::DialogsManeger();
  Presentation::MainDialogWindowController* window = dialogs ? dialogs->MainCharacterWindow() : nullptr;
  // A price of 0 or less, an empty list, a null first button or one that is off screen all give 0,
  // which Refuse takes as nothing to pay.
  if (!window || window->costChangeButton <= 0 || window->changeButtons.empty()) return 0;
  Platform::Button* first = window->changeButtons[0].get();
  return first && first->gameObject()->activeInHierarchy() ? window->costChangeButton : 0;
}

void CashShortageNotice::OnCounterClick() { Refuse(PaidOptionPrice()); }

int CashShortageNotice::Balance() const {
  auto* coins = GetComponent<Economy::CashDisplayPanelController>();
  // Without the coin panel on this object the balance reads 0, so every positive price counts as
  // too high.
  return coins ? coins->GetCashBD() : 0;
}

bool CashShortageNotice::Refuse(int need) {
  const int have = Balance();
  // With 30 coins, a need of 50 is refused, while a need of 30 or of 0 returns false.
  if (need <= 0 || have >= need) return false;
  Shake();
  Tell(need, have);
  return true;
}

void CashShortageNotice::Shake() {
  Platform::RectTransform* rect = shaken.get();
  if (!rect) return;
  // A shake already running goes on from its own rest position.
  if (!shaking_) restX_ = rect->anchoredPosition().x;
  shake_.Kill();
  shaking_ = true;
  // Six equal steps, five offsets and the return, of about 0.067 s each. From a rest x of 100 the
  // stops are 118, 82, 110.8, 89.2, 105.4 and 100.
  const float step = shakeTime / 6;
  Platform::Sequence sequence = Platform::Sequence::Create();
  for (float offset :
       {shakeDistance, -shakeDistance, shakeDistance * 0.6f, -shakeDistance * 0.6f, shakeDistance * 0.3f})
    sequence.Append(Platform::Tweens::DOAnchorPosX(rect, restX_ + offset, step));
  Platform::Ref<CashShortageNotice> self(this);
  sequence.Append(Platform::Tweens::DOAnchorPosX(rect, restX_, step)).OnComplete([self] {
    // From here on the next shake measures the rest position anew, so a counter moved in the
    // meantime keeps its new place.
    if (self) self->shaking_ = false;
  });
  shake_ = sequence;
}

void CashShortageNotice::Tell(int need, int have) {
  Platform::CanvasGroup* group = notice.get();
  if (!group || !noticeText) {
    Platform::Log::Warning("CashShortageNotice on {0}: no notice to say that {1} coins are needed",
                           gameObject()->Path(), need);
    return;
  }
  noticeText->SetText(
      Text::StringInjectExtension::Inject(Text::GameStrings::GetString(messageKey), {{"need", need}, {"have", have}}));
  // The end of an earlier message's sequence would otherwise deactivate the object while the new
  // message is showing.
  fade_.Kill();
  group->gameObject()->SetActive(true);
  group->SetAlpha(0);
  Platform::Ref<Platform::CanvasGroup> shown(group);
  // With the default showTime this is 0.2 s in, 2.5 s shown and 0.2 s out, 2.9 s in all.
  Platform::Sequence sequence = Platform::Sequence::Create();
  sequence.Append(Platform::Tweens::DOFade(group, 1, fadeTime))
      .AppendInterval(showTime)
      .Append(Platform::Tweens::DOFade(group, 0, fadeTime))
      .OnComplete([shown] {
        if (shown) shown->gameObject()->SetActive(false);
      });
  fade_ = sequence;
}

}  // namespace Presentation
