/*
 * Fills the choice buttons, charges for a paid option 0 and passes picks to the listener of
 * ClickChangeButton. SetChangeButtonsText stores the price that OnClickChangeButton later compares
 * with the player's coins. A free pick is reported at once, while a paid one goes through a
 * delayed OnClickPayableExecute, with paymentPending_ set in between. Open and Next hide the
 * buttons unless the choice step has set isChangeButton_ first.
 */
#include "Presentation/MainDialogWindowController.h"

#include "Economy/CashDisplayPanelController.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Presentation/SpeakerPrefix.h"
#include "Presentation/UIManager.h"

namespace Presentation {

REGISTER_TYPE(MainDialogWindowController) {
  type.Field("changeButtons", &MainDialogWindowController::changeButtons)
      .Field("content", &MainDialogWindowController::content)
      .Field("costChangeButton", &MainDialogWindowController::costChangeButton)
      .Method("HideChangeButtons", &MainDialogWindowController::HideChangeButtons)
      .Method("ShowChangeButtons", &MainDialogWindowController::ShowChangeButtons)
      .Method("OnClickChangeButton", &MainDialogWindowController::OnClickChangeButton)
      .Method("OnClickPayableExecute", &MainDialogWindowController::OnClickPayableExecute);
}

namespace {
// The first label below `object` (not on it).
Platform::Text* FirstChildLabel(Platform::GameObject& object) {
  // Children are searched in order, so a caption under child 0 is found before the price label
  // under child 1, the badge.
  for (const auto& child : object.Children())
    if (auto* label = child->GetComponentInChildren<Platform::Text>(true)) return label;
  return nullptr;
}
}  // namespace

void MainDialogWindowController::SetChangeButtonsText(int index, const std::string& label, Platform::Color color,
                                                      int cost) {
  // Stored for every index and before the range check, so the last call made for a choice decides
  // what option 0 costs.
  costChangeButton = cost;
  if (index < 0 || index >= static_cast<int>(changeButtons.size()) || !changeButtons[static_cast<size_t>(index)]) {
    Platform::Log::Error("Dialog window {0} has no choice button {1} (it has {2})", gameObject()->Path(), index,
                         changeButtons.size());
    return;
  }
  Platform::Button* button = changeButtons[static_cast<size_t>(index)].get();
  Platform::GameObject& object = *button->gameObject();
  object.SetActive(true);
  if (Platform::Text* caption = FirstChildLabel(object)) caption->SetText(SpeakerPrefix::Strip(label));
  if (auto* image = object.GetComponent<Platform::Image>()) image->SetColor(color);
  // Only button 0 carries a badge, so the rest concerns that button alone.
  if (index != 0) return;
  if (object.childCount() < 2) {
    // A missing badge matters only when there is a price to show; a free option needs none.
    if (cost != 0)
      Platform::Log::Error("Dialog window {0}: choice button 0 has no price badge (its second child)",
                           gameObject()->Path());
    return;
  }
  Platform::GameObject* badge = object.GetChild(1);
  // Also switches off a badge left on by an earlier paid choice.
  badge->SetActive(cost != 0);
  if (cost != 0)
    if (auto* price = badge->GetComponentInChildren<Platform::Text>(true)) price->SetText(std::to_string(cost));
}

void MainDialogWindowController::HideChangeButtons() {
  for (const auto& button : changeButtons)
    if (button) button->gameObject()->SetActive(false);
}

void MainDialogWindowController::ShowChangeButtons() {
  for (const auto& button : changeButtons)
    if (button) button->gameObject()->SetActive(true);
}

void MainDialogWindowController::OnClickChangeButton(int index) {
  if (paymentPending_) return;
  // A price of 0 or less skips the payment and is reported at once like the other options.
  if (index == 0 && costChangeButton > 0) {
    Economy::CashDisplayPanelController* coins = UIManager::CashDisplayPanelController();
    if (!coins) {
      Platform::Log::Error(
          "Dialog window {0}: option 0 costs {1} coins but there is no coin counter; the choice stays open",
          gameObject()->Path(), costChangeButton);
      return;
    }
    // Having exactly the price is enough: with a cost of 30, a balance of 29 stops here and a
    // balance of 30 goes on to pay.
    if (coins->GetCashBD() < costChangeButton) {
      // Exactly as a tap on the counter: the scene decides what that offers.
      if (auto* counterButton = coins->GetComponent<Platform::Button>())
        counterButton->onClick.Invoke();
      else
        Platform::Log::Warning("The coin counter {0} has no button to run for a choice the player cannot pay",
                               coins->gameObject()->Path());
      return;
    }
    coins->AddCash(-costChangeButton, true);
    if (!changeButtons.empty() && changeButtons[0]) coins->ShowFly(changeButtons[0]->transform());
    // Paid for: nothing else may happen to the choice (another pick, a step
    // back, a second charge) until the pick is reported.
    paymentPending_ = true;
    // Paired with the removal in OnClickPayableExecute, which has to run for input to come back.
    if (UIManager* ui = UIManager::Instance()) ui->AddGlobalInputBlocker();
    // The method is named by a string, so renaming it means changing this line too.
    Invoke("OnClickPayableExecute", payableExecuteDelay);
    return;
  }
  if (!clickChangeButton_.Empty()) clickChangeButton_.Invoke(index);
}

void MainDialogWindowController::OnClickPayableExecute() {
  // The flag shows that a block was taken for this payment; without the test, a direct call would
  // remove a block that belongs to someone else.
  if (paymentPending_)
    if (UIManager* ui = UIManager::Instance()) ui->RemoveGlobalInputBlocker();
  // Cleared before the event, so a listener that opens another choice finds the window ready for
  // picks.
  paymentPending_ = false;
  if (!clickChangeButton_.Empty()) clickChangeButton_.Invoke(0);
}

void MainDialogWindowController::Open(const std::string& line, float delay) {
  // While a choice puts its question, the buttons it has already filled must stay visible.
  if (!isChangeButton_) HideChangeButtons();
  CharacterDialogWindowController::Open(line, delay);
}

void MainDialogWindowController::Next(const std::string& line) {
  if (!isChangeButton_) {
    HideChangeButtons();
    CharacterDialogWindowController::Next(line);
    return;
  }
  // A choice's question replaces the line: the content fades back in with
  // the "NextChar" animation.
  if (content) content->SetAlpha(0);
  NextChar(line);
  SetCharacter(tmpCharacterController.get());
}

void MainDialogWindowController::Hide() {
  CharacterDialogWindowController::Hide();
  HideChangeButtons();
}

}  // namespace Presentation
