/*
 * Prints a partner's message group over time and drives the answer buttons and the offline notice.
 * PrintMessageList sets isPrinting_ and hands the group to PrintRoutine, which adds lines through
 * the organizer and clears the flag at the end; OnDisable cuts this short and resets the flag and
 * the indicator. Opening and closing the buttons pairs an input block from BlockRoutine with a
 * trigger on the panel's animator. The offline state is kept in the notice's own active flag,
 * which OnPointerClick reads.
 */
#include "Chat/ChatBottomController.h"

#include "Chat/ChatContentController.h"
#include "Chat/ChatManeger.h"
#include "Chat/OrganizerController.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Presentation/InputBlock.h"
#include "Text/GameStrings.h"

namespace Chat {

REGISTER_TYPE(ChatBottomController) {
  type.Field("printingText", &ChatBottomController::printingText)
      .Field("noMessagesText", &ChatBottomController::noMessagesText)
      .Field("subscriberOfflineText", &ChatBottomController::subscriberOfflineText)
      .Field("changeButtons", &ChatBottomController::changeButtons)
      .Method("HideChangeButtons", &ChatBottomController::HideChangeButtons)
      .Method("ButtonChangeOpen", &ChatBottomController::ButtonChangeOpen)
      .Method("ButtonChangeClose", &ChatBottomController::ButtonChangeClose)
      .Method("OnClickChangeButton", &ChatBottomController::OnClickChangeButton)
      .Method("SubscriberOfflineTextSetActive", &ChatBottomController::SubscriberOfflineTextSetActive);
}

namespace {
// Length in UTF-16 code units, as the typing pause counts it.
size_t Utf16Length(const std::string& text) {
  size_t units = 0;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length of the UTF-8 sequence. Four-byte characters lie outside the
    // basic plane and take two UTF-16 units, so an emoji adds 0.2 s to the pause and an accented
    // letter 0.1 s.
    size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // A sequence cut off by the end of the string is clipped to the bytes left, so the index stops
    // exactly at the end.
    if (i + length > text.size()) length = text.size() - i;
    units += length == 4 ? 2 : 1;
    i += length;
  }
  return units;
}
}  // namespace

float ChatBottomController::PrintDelay(const std::string& text) {
  return secondsPerCharacter * static_cast<float>(Utf16Length(text));
}

void ChatBottomController::PrintMessageList(Persistence::ChatData chatData) {
  if (chatData.messageKeyList.size() < 2) return;
  if (!gameObject()->activeInHierarchy()) return;  // hidden: the history holds the group
  // Set before the routine starts, so a caller that asks IsPrinting right after this call sees the
  // group as under way.
  isPrinting_ = true;
  StartCoroutine(PrintRoutine(std::move(chatData)));
}

Platform::Routine ChatBottomController::PrintRoutine(Persistence::ChatData chatData) {
  ChatManeger* chat = ChatManeger::Of(*this);
  Platform::Ref<OrganizerController> organizer(chat && chat->Content() ? chat->Content()->Organizer() : nullptr);
  // Taken before the first wait: read later, the count could already include a rebuilt view, and
  // the lines would be added twice.
  const int shown = organizer ? organizer->ShowCount() : 0;
  for (size_t i = 1; i < chatData.messageKeyList.size(); ++i) {
    const std::string& key = chatData.messageKeyList[i];
    co_await Platform::WaitForSeconds(printDelay);
    const float delay = PrintDelay(::Text::GameStrings::GetString(key));
    // The fixed wait is part of the typing pause, so only the rest shows the indicator. A 20-unit
    // line has a delay of 2.0 s: 1.4 s without the indicator, then 0.6 s with it. A 10-unit line
    // has 1.0 s and appears after 1.4 s with no indicator.
    if (delay > printDelay) {
      SetPrintingIndicator(true);
      co_await Platform::WaitForSeconds(delay - printDelay);
      SetPrintingIndicator(false);
    }
    // A view rebuilt since the group began already shows this line.
    if (OrganizerController* view = organizer.get(); view && view->ShowCount() == shown)
      if (ChatMessage* line = view->AddChatMessage(key, true)) line->SetWriter(chatData.characterID);
  }
  isPrinting_ = false;
}

void ChatBottomController::OnDisable() {
  // The routine stops with the footer; the group is whole in the history.
  StopAllCoroutines();
  isPrinting_ = false;
  SetPrintingIndicator(false);
}

void ChatBottomController::SetPrintingIndicator(bool value) {
  if (Platform::Text* indicator = printingText.get()) indicator->gameObject()->SetActive(value);
}

void ChatBottomController::SetChangeButtonsText(int index, const std::string& text) {
  // The range is tested before the element is read; an empty slot in the list is reported the same
  // way as a bad index.
  if (index < 0 || index >= static_cast<int>(changeButtons.size()) || !changeButtons[static_cast<size_t>(index)]) {
    Platform::Log::Error("ChatBottomController at {0}: no answer button {1} for \"{2}\"", gameObject()->Path(), index,
                         text);
    return;
  }
  Platform::GameObject* button = changeButtons[static_cast<size_t>(index)]->gameObject();
  button->SetActive(true);
  if (auto* label = button->GetComponentInChildren<Platform::Text>(true)) label->SetText(text);
}

void ChatBottomController::HideChangeButtons() {
  for (const auto& button : changeButtons)
    if (button) button->gameObject()->SetActive(false);
}

void ChatBottomController::SetPanelTrigger(const char* trigger) {
  // The animator belongs to the panel, not to the footer, so it is reached through the messenger;
  // without one the trigger is dropped.
  ChatManeger* chat = ChatManeger::Of(*this);
  if (Platform::Animator* animator = chat && chat->Content() ? chat->Content()->animator() : nullptr)
    animator->SetTrigger(trigger);
}

void ChatBottomController::ButtonChangeOpen() {
  if (gameObject()->activeInHierarchy()) StartCoroutine(BlockRoutine(false));
  SetPanelTrigger("ButtonChangeOpen");
}

void ChatBottomController::ButtonChangeClose() {
  // A hidden footer runs no routine, so its buttons go at once instead of after the block.
  if (gameObject()->activeInHierarchy())
    StartCoroutine(BlockRoutine(true));
  else
    HideChangeButtons();
  SetPanelTrigger("ButtonChangeClose");
}

Platform::Routine ChatBottomController::BlockRoutine(bool hideButtons) {
  Presentation::InputBlock block;
  block.Take();
  // When closing, the buttons stay active through this wait while the panel animates, and the
  // block keeps them from being pressed.
  co_await Platform::WaitForSeconds(buttonBlockTime);
  block.Release();
  if (hideButtons) HideChangeButtons();
}

void ChatBottomController::OnClickChangeButton(int index) { clickChangeButton_.Invoke(index); }

void ChatBottomController::SubscriberOfflineTextSetActive(bool value) {
  if (Platform::Text* notice = subscriberOfflineText.get()) notice->gameObject()->SetActive(value);
  if (auto* image = GetComponent<Platform::Image>()) image->SetRaycastTarget(value);
}

bool ChatBottomController::IsSubscriberOffline() const {
  const Platform::Text* notice = subscriberOfflineText.get();
  // The notice's own flag, not its visibility on screen: hiding the whole panel does not change
  // the answer.
  return notice && notice->gameObject()->activeSelf();
}

void ChatBottomController::OnPointerClick(Platform::PointerEventData&) {
  // A tap that reaches the footer through a child while the notice is
  // hidden does nothing.
  if (!IsSubscriberOffline()) return;
  if (ChatManeger* chat = ChatManeger::Of(*this)) chat->Close();
}

}  // namespace Chat
