#pragma once
// The playable character's dialog window, which also carries the choice
// buttons: button i is option i; only button 0 can cost coins, and shows
// the price on its badge (its second child).
//
// A paid option is charged here: with too few coins the coin counter's own
// button runs (as if the player had tapped the counter) and the choice stays
// open; with enough, the price is taken, a coin flies from button 0 and the
// pick is reported 1.5 s later. While that report is pending the window
// holds one input block and takes no further picks, so a second tap can
// never charge twice and the story cannot step away from a paid choice.
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Core/Event.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Presentation/CharacterDialogWindowController.h"

namespace Presentation {

class MainDialogWindowController : public CharacterDialogWindowController {
  PLATFORM_OBJECT(MainDialogWindowController, CharacterDialogWindowController)

 public:
  static constexpr float payableExecuteDelay = 1.5f;

  std::vector<Platform::Ref<Platform::Button>> changeButtons;
  // The text content; a choice's question replacing a line sets its alpha
  // to 0 and the "NextChar" animation brings it back.
  Platform::Ref<Platform::CanvasGroup> content;
  // Price of option 0 for the current choice; 0 is free.
  int32_t costChangeButton = 0;

  // The choice step listens here for the picked option.
  Platform::Event<int>& ClickChangeButton() { return clickChangeButton_; }
  // True only while a choice step puts its question on screen.
  bool IsChangeButton() const { return isChangeButton_; }
  void SetIsChangeButton(bool value) { isChangeButton_ = value; }

  // Shows button `index` with `label` and `color`; `cost` is the price of
  // option 0, shown on its badge when not 0.
  void SetChangeButtonsText(int index, const std::string& label, Platform::Color color, int cost);
  void HideChangeButtons();
  void ShowChangeButtons();
  // Bound to button i with the argument i.
  void OnClickChangeButton(int index);
  // The delayed report of a paid option 0.
  void OnClickPayableExecute();

  // A plain line in this window shows no options: the buttons of a choice
  // that is no longer asked (stepped back from) go away.
  void Open(const std::string& line, float delay) override;
  void Next(const std::string& line) override;
  void Hide() override;

  // A paid pick waits for its report.
  bool IsPaymentPending() const { return paymentPending_; }

 private:
  Platform::Event<int> clickChangeButton_;
  bool isChangeButton_ = false;
  bool paymentPending_ = false;
};

}  // namespace Presentation
