// Snapshot field `chat`: the messenger as the player sees it (docs/chat.md).
#include "Chat/ChatManeger.h"
#include "Chat/ChatStartPageController.h"
#include "Chat/ChatStartPageElementController.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Core/GameObject.h"
#include "Presentation/KeptBelowUIManager.h"
#include "Presentation/UIManager.h"

namespace Chat {

namespace {

// Closed leaves the switch and shares the final return, so a value outside the enum also reads as
// "closed".
const char* PhaseName(ChatManeger::Phase phase) {
  switch (phase) {
    case ChatManeger::Phase::Opening:
      return "opening";
    case ChatManeger::Phase::Open:
      return "open";
    case ChatManeger::Phase::Closing:
      return "closing";
    case ChatManeger::Phase::Closed:
      break;
  }
  return "closed";
}

// A button's object path while it is on screen, else null.
Platform::Json PathIfShown(const Platform::GameObject* object) {
  if (!object || !object->activeInHierarchy()) return nullptr;
  return object->Path();
}

// Builds the field from the live objects each time it is called, with nothing cached between
// calls. The panel, header, footer and organizer may each be missing; their entries then come out
// empty, false or null, and only a missing messenger makes the whole field null.
Platform::Json ChatField() {
  ChatManeger* chat = Presentation::KeptBelowUIManager<ChatManeger>(&Presentation::UIManager::ChatManeger<ChatManeger>);
  if (!chat) return nullptr;
  ChatContentController* content = chat->Content();
  OrganizerController* organizer = content ? content->Organizer() : nullptr;
  ChatBottomController* bottom = chat->Bottom();
  // Decides which page is reported: messages are gathered only while the organizer is on screen,
  // start-page rows only while it is not.
  const bool conversation = organizer && organizer->gameObject()->activeInHierarchy();

  Platform::Json messages = Platform::Json::array();
  if (conversation)
    for (const auto& child : organizer->gameObject()->Children()) {
      // An object being destroyed can still be listed among the children, so without this test a
      // line on its way out would be reported beside its replacement.
      if (child->IsDestroying() || !child->activeSelf()) continue;
      if (auto* message = child->GetComponent<ChatMessage>())
        messages.push_back({{"writer", message->Writer()}, {"text", message->Text() ? message->Text()->text() : ""}});
    }

  Platform::Json answers = Platform::Json::array();
  if (bottom)
    for (size_t i = 0; i < bottom->changeButtons.size(); ++i) {
      Platform::Button* button = bottom->changeButtons[i].get();
      // Hidden buttons are skipped, but the index stays the button's place in changeButtons: with
      // buttons 0 and 2 on screen the answers carry 0 and 2, the numbers SetChangeButtonsText
      // takes.
      if (!button || !button->gameObject()->activeInHierarchy()) continue;
      auto* label = button->gameObject()->GetComponentInChildren<Platform::Text>(true);
      answers.push_back({{"index", static_cast<int>(i)},
                         {"text", label ? label->text() : ""},
                         {"path", button->gameObject()->Path()}});
    }

  Platform::Json rows = Platform::Json::array();
  if (content && content->gameObject()->activeInHierarchy() && !conversation)
    if (auto* page = content->gameObject()->GetComponentInChildren<ChatStartPageController>())
      for (const auto& child : page->gameObject()->Children())
        if (auto* row = child->GetComponent<ChatStartPageElementController>(); row && child->activeInHierarchy())
          rows.push_back({{"characterId", row->CharacterId()},
                          {"text", row->messageText ? row->messageText->text() : ""},
                          {"path", child->Path()}});

  // This flag can stay true while the panel is hidden, so the footer's path goes through
  // PathIfShown and is null then. Likewise "printing" covers the whole group, pauses included,
  // while "typing" is true only while the indicator is on screen.
  const bool offline = bottom && bottom->IsSubscriberOffline();
  return {
      {"state", PhaseName(chat->CurrentPhase())},
      {"page", !chat->IsActive() ? Platform::Json(nullptr) : Platform::Json(conversation ? "conversation" : "start")},
      {"chatID", organizer ? organizer->CurrentChatID() : ""},
      {"printing", chat->IsPrinting()},
      {"typing", bottom && bottom->printingText && bottom->printingText->gameObject()->activeInHierarchy()},
      {"messages", messages},
      {"answers", answers},
      {"offline", offline},
      {"footer", offline && bottom ? PathIfShown(bottom->gameObject()) : Platform::Json(nullptr)},
      {"closeButton", chat->Top() ? PathIfShown(chat->Top()->CloseButton()) : Platform::Json(nullptr)},
      {"rows", rows}};
}

// Registers the field during static initialization, so no other code has to call it. The stored
// bool exists only to make the lambda run.
[[maybe_unused]] const bool snapshotRegistered = [] {
  Platform::Snapshot::RegisterField("chat", ChatField);
  return true;
}();

}  // namespace

}  // namespace Chat
