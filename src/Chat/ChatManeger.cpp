#include "Chat/ChatManeger.h"

#include "Audio/SFXPlayer.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Presentation/InputBlock.h"
#include "Presentation/TopManager.h"
#include "Presentation/UIManager.h"

namespace Chat {

REGISTER_TYPE(ChatManeger) {
  type.Field("content", &ChatManeger::content)
      .Field("top", &ChatManeger::top)
      .Field("bottom", &ChatManeger::bottom)
      .Field("iconPool", &ChatManeger::iconPool)
      .Method("Open", &ChatManeger::Open)
      .Method("Reopen", &ChatManeger::Reopen)
      .Method("Close", &ChatManeger::Close)
      .Method("Show", &ChatManeger::Show)
      .Method("Hide", &ChatManeger::Hide);
}

namespace {
void TopTrigger(const char* trigger) {
  if (Presentation::TopManager* overlay = Presentation::TopManager::Instance()) overlay->SetTrigger(trigger);
}

// A scene that starts inside a conversation (a resumed story) brings the
// counters strip back as it opens, after the messenger sent it away: once
// open, the messenger sends it away again, unless it is already going.
void KeepTopAway() {
  Presentation::TopManager* overlay = Presentation::TopManager::Instance();
  auto* animator = overlay ? overlay->GetComponent<Platform::Animator>() : nullptr;
  if (animator && (animator->IsInState("Shown") || animator->IsInState("Returning")))
    overlay->SetTrigger(Presentation::TopManager::topOpenTrigger);
}
}  // namespace

ChatManeger* ChatManeger::Of(const Platform::Component& part) {
  if (ChatManeger* above = part.GetComponentInParent<ChatManeger>()) return above;
  return Presentation::UIManager::ChatManeger();
}

bool ChatManeger::IsActive() const {
  const Platform::GameObject* panel = Panel();
  return panel && panel->activeSelf();
}

ChatManeger::Phase ChatManeger::CurrentPhase() const {
  if (!IsActive()) return Phase::Closed;
  return phase_ == Phase::Closed ? Phase::Open : phase_;
}

void ChatManeger::Open(const std::string& characterID) {
  Audio::SFXPlayer::Play(chatOpenSFX, 1);
  TopTrigger(Presentation::TopManager::topOpenTrigger);
  if (bottom) bottom->SubscriberOfflineTextSetActive(false);
  if (top) {
    top->SetCharacter(characterID);
    // Back to the start page only from a conversation opened there.
    if (Platform::GameObject* next = top->NextButton()) next->SetActive(false);
  }
  if (content) content->SetCharacter(characterID);
  // A closing still under way gives way (its input block goes with it).
  StopAllCoroutines();
  StartCoroutine(OpenRoutine());
}

Platform::Routine ChatManeger::OpenRoutine() {
  isOpen_ = false;
  phase_ = Phase::Opening;
  Presentation::InputBlock block;
  block.Take();
  Show();
  co_await Platform::WaitForSeconds(openTime);
  block.Release();
  KeepTopAway();
  isOpen_ = true;
  phase_ = Phase::Open;
}

void ChatManeger::Close() {
  // Its job is done; a later opening decides again whether it shows.
  if (top) top->SetActiveMessenger(false);
  StopAllCoroutines();
  StartCoroutine(CloseRoutine());
}

Platform::Routine ChatManeger::CloseRoutine() {
  isOpen_ = true;
  phase_ = Phase::Closing;
  Presentation::InputBlock block;
  block.Take();
  if (Platform::Animator* animator = content ? content->animator() : nullptr) animator->SetTrigger("Close");
  co_await Platform::WaitForSeconds(closeTime);
  Audio::SFXPlayer::Play(chatCloseSFX, 1);
  TopTrigger(Presentation::TopManager::topCloseTrigger);
  co_await Platform::WaitForSeconds(closeTime);
  Hide();
  block.Release();
  isOpen_ = false;
  phase_ = Phase::Closed;
}

void ChatManeger::Reopen(const std::string& characterID) {
  if (bottom) bottom->SubscriberOfflineTextSetActive(!characterID.empty());
  if (top) {
    top->SetCharacter(characterID);
    if (Platform::GameObject* next = top->NextButton()) next->SetActive(!characterID.empty());
  }
  Show();
  if (content) content->ReOpenCharacter(characterID);
}

void ChatManeger::Show() {
  if (Platform::GameObject* panel = Panel())
    panel->SetActive(true);
  else
    Platform::Log::Error("ChatManeger at {0} has no panel (content) to show", gameObject()->Path());
}

void ChatManeger::Hide() {
  if (Platform::GameObject* panel = Panel()) panel->SetActive(false);
}

}  // namespace Chat
