/*
 * Builds a pop-up from a template and keeps the step executing while that pop-up exists. Execute
 * starts ShowRoutine, which asks FindParent for the place, lets CreateMessage instantiate the copy
 * there and then checks `message` once a frame. FindParent and ParentDescription are virtual, so a
 * subclass that changes the place can change the error text with it.
 */
#include "GameLogic/ActionShowModalPrefabMessage.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object.h"
#include "Platform/Data/DataLoader.h"
#include "Presentation/UIManager.h"

namespace GameLogic {

namespace {
void Describe(Platform::TypeBuilder<ActionShowModalPrefabMessage>& type) {
  type.Field("prefabName", &ActionShowModalPrefabMessage::prefabName)
      .Field("message", &ActionShowModalPrefabMessage::message);
}
}  // namespace

// Registered by hand: two classes share the name.
const Platform::TypeInfo& ActionShowModalPrefabMessage::StaticType() {
  // Built once, on the first call, so a caller that runs during static initialisation also gets a
  // finished type.
  static const Platform::TypeInfo* info =
      Platform::TypeBuilder<ActionShowModalPrefabMessage>::Build(registeredName, &Describe);
  return *info;
}
// The comma expression calls StaticType() at start-up for its registering effect; the flag itself
// carries no information.
[[maybe_unused]] static const bool registered = (ActionShowModalPrefabMessage::StaticType(), true);

void ActionShowModalPrefabMessage::Execute() { StartCoroutine(ShowRoutine()); }

Platform::Transform* ActionShowModalPrefabMessage::FindParent() const {
  return Presentation::UIManager::ModalMessagePrefabParent();
}

std::string ActionShowModalPrefabMessage::ParentDescription() const {
  return "modal parent (no TopManager with a modal parent is loaded)";
}

ModalPrefabMessage* ActionShowModalPrefabMessage::CreateMessage(Platform::Transform& parent) {
  // A prefabName of "Hint" gives "ModalMessages/Hint".
  const std::string name = Platform::Format(prefabTemplate, prefabName);
  Platform::GameObject* copy = Platform::Instantiate(name, &parent);
  if (!copy) {
    Platform::Log::Error("{0} at {1}: the pop-up template {2} could not be loaded; the story goes on", GetType().Name(),
                         gameObject()->Path(), name);
    return nullptr;
  }
  auto* created = copy->GetComponent<ModalPrefabMessage>();
  if (!created) {
    // Nothing would ever close it.
    Platform::Log::Error("{0} at {1}: the root of the pop-up template {2} has no ModalPrefabMessage; the story goes on",
                         GetType().Name(), gameObject()->Path(), name);
    // `created` is null on this path, so the caller gets null, as it does when the template fails
    // to load.
    Platform::Destroy(copy);
  }
  return created;
}

Platform::Routine ActionShowModalPrefabMessage::ShowRoutine() {
  StartExecution();
  Platform::Transform* parent = FindParent();
  if (!parent) {
    Platform::Log::Error("{0} at {1}: there is no {2}; the story goes on", GetType().Name(), gameObject()->Path(),
                         ParentDescription());
    CompleteExecution();
    co_return;
  }
  // A null result skips the loop below, and the step completes without waiting a frame.
  message = CreateMessage(*parent);
  // A destroyed pop-up reads as null.
  while (message) co_await Platform::NextFrame();
  message = nullptr;
  CompleteExecution();
}

}  // namespace GameLogic
