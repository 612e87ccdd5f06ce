/*
 * Flies a panel between the spot that opened it and this component's place, scaling it on the way.
 * The state runs Closed, Opening, Open, Closing and back to Closed. OnOpen and OnClose start the
 * tweens, and the move's final message, OnStart or OnFinish, completes the step. Each method
 * checks for the one state it may leave, so repeated or late calls change nothing.
 */
#include "Minigames/InventoryActionOpener.h"

#include "ObjectsExtensionMethods/Changer.h"
#include "ObjectsExtensionMethods/TransformExtensionsClass.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"

namespace Minigames {

using ObjectsExtensionMethods::TransformExtensionsClass;

REGISTER_TYPE(InventoryActionOpener) {
  type.Field("inventory", &InventoryActionOpener::inventory)
      .Field("textHeader", &InventoryActionOpener::textHeader)
      .Field("Blocker", &InventoryActionOpener::Blocker)
      .Field("moveTime", &InventoryActionOpener::moveTime)
      .Field("startScale", &InventoryActionOpener::startScale)
      .Field("action", &InventoryActionOpener::action)
      .Method("OnOpen", &InventoryActionOpener::OnOpen)
      .Method("OnClose", &InventoryActionOpener::OnClose)
      .Method("OnStart", &InventoryActionOpener::OnStart)
      .Method("OnFinish", &InventoryActionOpener::OnFinish);
}

namespace {

// Accepts an object or one of its components; anything else, null included, yields null, which
// OnOpen reports as an error.
Platform::Transform* TransformOf(Platform::Object* object) {
  if (auto* g = dynamic_cast<Platform::GameObject*>(object)) return g->transform();
  if (auto* c = dynamic_cast<Platform::Component*>(object)) return c->transform();
  return nullptr;
}

}  // namespace

void InventoryActionOpener::OnOpen(Platform::Object* t) {
  Platform::Transform* spot = TransformOf(t);
  Platform::Transform* panel = inventory.get();
  if (!spot || !panel) {
    Platform::Log::Error("InventoryActionOpener at {0}: OnOpen needs the opening spot and an inventory",
                         gameObject()->Path());
    return;
  }
  // Opening again while it is on its way or open would restart from the spot.
  if (state_ != State::Closed) return;
  state_ = State::Opening;
  // Kept so that OnClose can send the panel back to the same spot.
  action = spot;
  if (Platform::Button* blocker = Blocker.get()) blocker->gameObject()->SetActive(true);
  panel->gameObject()->SetActive(true);
  // The panel starts at the spot's world x and y but keeps its own z, so its depth does not
  // change.
  const Platform::Vector3 from = spot->position();
  panel->SetPosition({from.x, from.y, panel->position().z});
  // The goal is this component's local position, unlike the world position used for the start and
  // in OnClose.
  const Platform::Vector3 place = transform()->localPosition();
  if (auto* move = TransformExtensionsClass::MoveTo(panel, place.x, place.y, moveTime, false))
    move->SetFinalMessage(gameObject(), "OnStart");
  // The panel is shrunk before ScaleTo starts, so it grows from startScale to this component's own
  // size.
  panel->SetLocalScale(startScale);
  const Platform::Vector3 size = transform()->localScale();
  TransformExtensionsClass::ScaleTo(panel, {size.x, size.y}, moveTime);
}

void InventoryActionOpener::OnStart() {
  if (state_ != State::Opening) return;
  state_ = State::Open;
  // Only an open panel closes: a tap while it flies open does nothing.
  if (Platform::Button* blocker = Blocker.get()) {
    // The listener holds a Ref, not a bare pointer, so a click after this component is destroyed
    // does nothing.
    Platform::Ref<InventoryActionOpener> self(this);
    closeListener_ = blocker->onClick.Subscribe([self] {
      if (InventoryActionOpener* opener = self.get()) opener->OnClose(nullptr);
    });
  }
}

void InventoryActionOpener::OnClose(Platform::PointerEventData*) {
  if (state_ != State::Open) return;
  Platform::Transform* panel = inventory.get();
  Platform::Transform* spot = action.get();
  // Dropping the subscription here means each opening has one listener; OnStart subscribes anew
  // next time.
  closeListener_.Reset();
  if (!panel) return;
  state_ = State::Closing;
  // If the spot has been destroyed, the panel shrinks where it stands.
  const Platform::Vector3 home = spot ? spot->position() : panel->position();
  if (auto* move = TransformExtensionsClass::MoveTo(panel, home.x, home.y, moveTime, true))
    move->SetFinalMessage(gameObject(), "OnFinish");
  TransformExtensionsClass::ScaleTo(panel, {startScale.x, startScale.y}, moveTime);
}

void InventoryActionOpener::OnFinish() {
  if (state_ != State::Closing) return;
  state_ = State::Closed;
  // Panel and blocker are hidden only after the flight, so the blocker stays active while the
  // panel shrinks.
  if (Platform::Transform* panel = inventory.get()) panel->gameObject()->SetActive(false);
  if (Platform::Button* blocker = Blocker.get()) blocker->gameObject()->SetActive(false);
}

}  // namespace Minigames
