/*
 * Deals the items of a hidden-object scene out to the lines and notices when the last line is
 * done. Awake fills the stack from the anchor's children, filtered by the saved names, and Start
 * gives each line its first item. From then on HOObject calls Next when a flight ends, and a line
 * with nothing left fades and calls CheckComplete. Leaving goes through a single fade and scene
 * load, while the progress is stored separately on disable and pause.
 */
#include "HiddenObjects/HOIndicator.h"

#include <algorithm>
#include <functional>

#include "HiddenObjects/HOIndicatorElement.h"
#include "HiddenObjects/HOObject.h"
#include "Persistence/SaveManager.h"
#include "SceneFlow/SceneLoader.h"

namespace HiddenObjects {

REGISTER_TYPE(HOIndicator) {
  type.Field("fade", &HOIndicator::fade)
      .Field("itemAnchor", &HOIndicator::itemAnchor)
      .Field("_animator", &HOIndicator::_animator)
      .Method("CheckComplete", &HOIndicator::CheckComplete)
      .Method("Reset", &HOIndicator::Reset)
      .Method("CloseScene", &HOIndicator::CloseScene)
      .Method("ExitMainMenu", &HOIndicator::ExitMainMenu);
}

REGISTER_TYPE(HOIndicatorMatrix) { type.Method("Destroy", &HOIndicatorMatrix::Destroy); }

void HOIndicatorMatrix::Destroy() { Platform::Destroy(gameObject()); }

Platform::Animator* HOIndicator::animator() {
  if (!_animator) _animator = GetComponent<Platform::Animator>();
  return _animator.get();
}

namespace {
// Indicators woken and not yet destroyed in this run.
struct WokenIndicators : Platform::EngineService {
  int count = 0;
};
}  // namespace

HOIndicator* HOIndicator::WokenInstance() {
  WokenIndicators* woken = Platform::Engine::Current().FindService<WokenIndicators>();
  return woken && woken->count > 0 ? Instance() : nullptr;
}

// The count is kept from going below zero, since WokenInstance trusts a positive count to mean
// that an indicator lives.
void HOIndicator::OnDestroy() {
  if (WokenIndicators* woken = Platform::Engine::Current().FindService<WokenIndicators>(); woken && woken->count > 0)
    --woken->count;
  SingletonMono<HOIndicator>::OnDestroy();
}

void HOIndicator::Awake() {
  // Counted before the early return below, so that the decrement in OnDestroy has its match even
  // without an anchor.
  ++Platform::Engine::Current().Service<WokenIndicators>().count;
  RegisterAsInstance();
  Platform::Transform* anchor = itemAnchor.get();
  if (!anchor) {
    Platform::Log::Error("HOIndicator at {0}: no itemAnchor; the scene has no items", gameObject()->Path());
    return;
  }
  const std::vector<std::string>& left = Persistence::SaveManager::SaveData().hoNameObjecs;
  // The record holds the names still to be found, so an empty one means that every item is in
  // play. With items A, B, C and the record {C}, A and B are hidden and C goes on the stack.
  const bool fresh = left.empty();
  for (size_t i = 0; i < anchor->childCount(); ++i) {
    Platform::GameObject* child = anchor->GetChild(i)->gameObject();
    if (!child->activeSelf()) continue;
    auto* item = child->GetComponent<HOObject>();
    if (!item) continue;
    // Kept before the filter, so items_ also holds those found on an earlier visit.
    items_.emplace_back(item);
    if (fresh || std::find(left.begin(), left.end(), item->NameID()) != left.end())
      AddItem(item);
    else
      child->SetActive(false);  // found on an earlier visit
  }
}

// Lines take from the back of the stack: with items A, B, C and two lines, the first gets C, the
// second B, and A waits. This must come after the items' own Awake, which turns tapping off and
// would undo the SetInteractable(true) of AssignItem. The search can return the indicator's own
// object, which must not be treated as a line.
void HOIndicator::Start() {
  for (HOIndicatorElement* line : GetComponentsInChildren<HOIndicatorElement>())
    if (line->gameObject() != gameObject()) AssignItem(*line);
  // The callback may run after the 2 s fade, when the indicator may be gone, so it holds a Ref and
  // checks it.
  Platform::Ref<HOIndicator> self(this);
  auto open = [self] {
    if (self)
      if (Platform::Animator* a = self->animator()) a->SetTrigger(openTrigger);
  };
  if (fade)
    fade->FadeHide(fadeTime, open);
  else
    open();
}

void HOIndicator::AddItem(HOObject* hOObject) {
  if (hOObject) hoObjecs.emplace_back(hOObject);
}

void HOIndicator::AssignItem(HOIndicatorElement& line) {
  // Items destroyed meanwhile are skipped.
  while (!hoObjecs.empty() && !hoObjecs.back()) hoObjecs.pop_back();
  // More lines than items: the spare line is hidden at once, without the fade and the completion
  // check that Next brings about.
  if (hoObjecs.empty()) {
    line.gameObject()->SetActive(false);
    return;
  }
  HOObject* item = hoObjecs.back().get();
  hoObjecs.pop_back();
  // Only now can the item be tapped; the anchor set next is the line it flies to and later hands
  // back to Next.
  item->SetInteractable(true);
  item->SetFlyingAnchor(&line);
  line.Show(item->NameID());
}

void HOIndicator::Next(HOIndicatorElement* hOIndicatorElement) {
  if (!hOIndicatorElement) return;
  while (!hoObjecs.empty() && !hoObjecs.back()) hoObjecs.pop_back();
  // Destroyed items are dropped first, so a stack holding nothing else counts as empty and the
  // line fades out instead of being switched off by AssignItem.
  if (hoObjecs.empty())
    hOIndicatorElement->Show(std::nullopt);
  else
    AssignItem(*hOIndicatorElement);
}

// Looks at every direct child, line or not, so any other active child also holds back the closing.
void HOIndicator::CheckComplete() {
  for (size_t i = 0; i < transform()->childCount(); ++i)
    if (transform()->GetChild(i)->gameObject()->activeSelf()) return;
  if (Platform::Animator* a = animator()) a->SetTrigger(closeTrigger);
}

void HOIndicator::Reset() {
  for (size_t i = 0; i < transform()->childCount(); ++i) transform()->GetChild(i)->gameObject()->SetActive(false);
}

void HOIndicator::CloseScene() { Leave(false); }
void HOIndicator::ExitMainMenu() { Leave(true); }

void HOIndicator::Leave(bool toMenu) {
  // One way out: a second call while the screen darkens would load twice.
  if (leaving_) return;
  leaving_ = true;
  // Captures the flag alone, not the indicator, so the load does not depend on this object
  // outliving the fade.
  auto load = [toMenu] {
    if (toMenu)
      SceneFlow::SceneLoader::LoadMainMenu();
    else
      SceneFlow::SceneLoader::Load();
  };
  if (fade)
    fade->FadeShow(fadeTime, load);
  else
    load();
}

// Includes inactive lines, but only direct children, whereas Start also searches deeper.
std::vector<HOIndicatorElement*> HOIndicator::Lines() const {
  std::vector<HOIndicatorElement*> lines;
  for (size_t i = 0; i < transform()->childCount(); ++i)
    if (auto* line = transform()->GetChild(i)->gameObject()->GetComponent<HOIndicatorElement>()) lines.push_back(line);
  return lines;
}

std::vector<HOObject*> HOIndicator::Items() const {
  std::vector<HOObject*> items;
  for (const auto& item : items_)
    if (item) items.push_back(item.get());
  return items;
}

// Writes the names on active lines in child order, then the stack from its top: lines C and B with
// A waiting give {C, B, A}. An item in flight is still named by its line and so counts as not
// found. When nothing is left the record stays empty, which the next Awake reads as a fresh scene.
void HOIndicator::StoreProgress() {
  std::vector<std::string>& record = Persistence::SaveManager::SaveData().hoNameObjecs;
  record.clear();
  std::vector<std::string> listed;
  for (size_t i = 0; i < transform()->childCount(); ++i) {
    Platform::GameObject* slot = transform()->GetChild(i)->gameObject();
    auto* line = slot->GetComponent<HOIndicatorElement>();
    if (slot->activeSelf() && line && !line->NameID().empty()) listed.push_back(line->NameID());
  }
  bool stacked = false;
  // Refs to destroyed items are not counted as waiting.
  for (const auto& item : hoObjecs) stacked = stacked || static_cast<bool>(item);
  if (stacked || !listed.empty()) {
    record = listed;
    for (auto it = hoObjecs.rbegin(); it != hoObjecs.rend(); ++it)
      if (*it) record.push_back((*it)->NameID());
  }
  Persistence::SaveManager::Save();
}

void HOIndicator::OnDisable() { StoreProgress(); }

void HOIndicator::OnApplicationPause(bool paused) {
  if (paused) StoreProgress();
}

}  // namespace HiddenObjects
