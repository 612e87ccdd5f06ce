/*
 * Switches the panel between the start page and a conversation. SetCharacter and ReOpenCharacter
 * share the same path: an empty ID puts the scroll view away, and any other ID goes to the
 * organizer through ShowChat before the view appears. They differ in the scroll view calls, Hide
 * and Show against Close and Open.
 */
#include "Chat/ChatContentController.h"

#include "Platform/Core/GameObject.h"

namespace Chat {

namespace {
// A view already on screen with another conversation is rebuilt for this one.
void ShowChat(OrganizerController* content, const std::string& characterID) {
  if (!content) return;
  // Compared before the new ID overwrites the old one. The ID is then stored before the off and on
  // switch, so the rebuild finds the new conversation.
  const bool other = content->CurrentChatID() != characterID;
  content->SetCurrentChatID(characterID);
  if (other && content->gameObject()->activeInHierarchy()) {
    content->gameObject()->SetActive(false);
    content->gameObject()->SetActive(true);
  }
}
}  // namespace

REGISTER_TYPE(ChatContentController) {
  type.Field("scrollView", &ChatContentController::scrollView)
      .Field("organizer", &ChatContentController::organizer)
      .Field("animator_", &ChatContentController::animator_)
      .Method("SetCharacter", &ChatContentController::SetCharacter)
      .Method("ReOpenCharacter", &ChatContentController::ReOpenCharacter);
}

Platform::Animator* ChatContentController::animator() {
  if (!animator_) animator_ = GetComponent<Platform::Animator>();
  return animator_.get();
}

void ChatContentController::SetCharacter(const std::string& characterID) {
  ScrollViewController* view = scrollView.get();
  if (characterID.empty()) {
    if (view) view->Hide();
    return;
  }
  ShowChat(organizer.get(), characterID);
  if (view) view->Show();
}

void ChatContentController::ReOpenCharacter(const std::string& characterID) {
  ScrollViewController* view = scrollView.get();
  if (characterID.empty()) {
    if (view) view->Close();
    return;
  }
  ShowChat(organizer.get(), characterID);
  if (view) view->Open();
}

}  // namespace Chat
