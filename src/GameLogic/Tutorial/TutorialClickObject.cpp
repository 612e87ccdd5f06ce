/*
 * Keeps one shared list of the overlays waiting for a tap and passes that tap on to the real
 * target. SetObjectTarget enters an overlay, OnPointerClick empties the list and destroys what was
 * on it, and OnDestroy takes out an overlay that goes some other way. An overlay on which
 * SetObjectTarget was not called is not listed, so a wait on the list does not see it.
 */
#include "GameLogic/Tutorial/TutorialClickObject.h"

#include <algorithm>

#include "Platform/Core/Singleton.h"
#include "Platform/UI/EventSystem.h"

namespace GameLogic {

REGISTER_TYPE(TutorialClickObject) { type.Field("objectTarget", &TutorialClickObject::objectTarget); }

namespace {

// Per run, as a new process would start without any.
struct OverlayList {
  std::vector<Platform::Ref<TutorialClickObject>> overlays;
  void Prune() {
    // Drops entries whose overlay is gone or on its way out, so that tutorialClickObjects hands
    // out no null pointers.
    std::erase_if(overlays, [](const Platform::Ref<TutorialClickObject>& o) { return !o || o->IsDestroying(); });
  }
};

OverlayList& List() { return Platform::Singleton<OverlayList>::Instance(); }

}  // namespace

void TutorialClickObject::SetObjectTarget(Platform::GameObject* target) {
  objectTarget = target;
  OverlayList& list = List();
  // A second call changes the target but keeps the overlay's single entry and its place in the
  // order.
  if (std::none_of(list.overlays.begin(), list.overlays.end(),
                   [this](const Platform::Ref<TutorialClickObject>& o) { return o.get() == this; }))
    list.overlays.emplace_back(this);
}

std::vector<TutorialClickObject*> TutorialClickObject::tutorialClickObjects() {
  OverlayList& list = List();
  list.Prune();
  std::vector<TutorialClickObject*> out;
  for (const auto& o : list.overlays) out.push_back(o.get());
  return out;
}

bool TutorialClickObject::IsTutorialClickObjectPresent() { return !tutorialClickObjects().empty(); }

void TutorialClickObject::OnPointerClick(Platform::PointerEventData& eventData) {
  // The target takes the tap as its own: its click handlers first (buttons,
  // the bottom bar), else a component that answers the message by name.
  if (Platform::GameObject* target = objectTarget.get()) {
    const bool handled = Platform::EventSystem::Execute<Platform::IPointerClickHandler>(
        target, [&](Platform::IPointerClickHandler& h) { h.OnPointerClick(eventData); });
    if (!handled)
      target->SendMessage("OnPointerClick", Platform::Ref<Platform::Object>(&eventData),
                          Platform::SendMessageOptions::DontRequireReceiver);
  }
  // The list is moved out and cleared before anything is destroyed. OnDestroy erases from the
  // shared list, so the loop must not walk that same vector.
  std::vector<Platform::Ref<TutorialClickObject>> all = std::move(List().overlays);
  List().overlays.clear();
  for (const auto& o : all)
    if (TutorialClickObject* overlay = o.get()) Platform::Destroy(overlay->gameObject());
}

void TutorialClickObject::OnDestroy() {
  // Find can give null, and then there is no list to leave.
  if (OverlayList* list = Platform::Singleton<OverlayList>::Find())
    std::erase_if(list->overlays,
                  [this](const Platform::Ref<TutorialClickObject>& o) { return !o || o.get() == this; });
}

}  // namespace GameLogic
