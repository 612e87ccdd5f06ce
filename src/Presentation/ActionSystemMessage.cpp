/*
 * Posts one chat line through a callback that the whole program shares, and finishes the step in
 * the same call whether or not the line was posted.
 */
#include "Presentation/ActionSystemMessage.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"

namespace Presentation {

REGISTER_TYPE(ActionSystemMessage) { type.Field("messageKey", &ActionSystemMessage::messageKey); }

namespace {
// Code registration, the same for every run.
ActionSystemMessage::Poster& InstalledPoster() {
  // Function-local, so it is constructed on first use and a registration made during static
  // initialisation still finds it ready.
  static ActionSystemMessage::Poster poster;
  return poster;
}
}  // namespace

ActionSystemMessage::Poster ActionSystemMessage::SetPoster(Poster poster) {
  Poster previous = std::move(InstalledPoster());
  InstalledPoster() = std::move(poster);
  return previous;
}

void ActionSystemMessage::Execute() {
  StartExecution();
  Persistence::ChatData entry;
  entry.characterID = systemCharacterID;
  entry.messageKeyList = {messageKey};
  const Poster& poster = InstalledPoster();
  // The empty check comes first because calling an empty std::function throws. The entry is moved
  // away here, so the error text uses the member messageKey.
  if (!poster || !poster(std::move(entry), false))
    Platform::Log::Error("ActionSystemMessage on {0}: there is no chat to post the system line {1} to",
                         gameObject()->Path(), messageKey);
  CompleteExecution();
}

}  // namespace Presentation
