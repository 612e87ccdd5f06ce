#pragma once
// Story step: posts a system line (the text of messageKey) into the chat
// history of the conversation shown, and goes on at once.
//
// The chat lives in a folder built on this one, so it installs the poster
// once at program start (SetPoster), as a plain code registration that looks
// up the run's chat each time it is called. Without a poster, or when the
// poster finds no chat, the line is not posted and the step logs an error.
#include <functional>
#include <string>

#include "GameLogic/Action.h"
#include "Persistence/ChatData.h"

namespace Presentation {

class ActionSystemMessage : public GameLogic::Action {
  PLATFORM_OBJECT(ActionSystemMessage, GameLogic::Action)

 public:
  static constexpr const char* systemCharacterID = "SYSTEM_MESSAGE";

  std::string messageKey;

  // The chat organizer's AddSystemMessage(chatData, isSave): sets chatID to
  // the conversation shown, appends the entry to the history and shows the
  // line. False when there is no chat to post to.
  using Poster = std::function<bool(Persistence::ChatData chatData, bool isSave)>;
  // Returns the poster it replaces.
  static Poster SetPoster(Poster poster);

  void Execute() override;
};

}  // namespace Presentation
