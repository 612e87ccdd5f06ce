/*
 * Windows enter the list through Add and leave it through Remove, and the overlay is then placed
 * again under the last one. An overlay tap and a back key both end in the last live window's
 * OnFadeClick. Closing does not edit the list itself: the entry goes when the window's OnDisable
 * runs. Automation snapshots read the same list.
 */
#include "Windows/WindowManager.h"

#include <algorithm>

#include "GameLogic/ActionComingSoon.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Core/ComponentLookup.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Transform.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/KeyInput.h"
#include "Platform/UI/Text.h"
#include "SceneFlow/SceneLoader.h"
#include "Text/GameStrings.h"
#include "Windows/InformWindow.h"
#include "Windows/LoadAnimationWindow.h"

namespace Windows {

namespace {
// The constant exists only to run the lambda during static initialization. No manager is needed
// then, because both callbacks look it up when they are called.
[[maybe_unused]] const bool snapshotRegistered = [] {
  // Open window types by name, oldest first (closing ones included).
  Platform::Snapshot::RegisterField("windows", [] {
    Platform::Json names = Platform::Json::array();
    if (WindowManager* manager = WindowManager::Instance())
      for (Window* w : manager->OpenWindows()) names.push_back(w->GetType().Name());
    return names;
  });
  // The information window while it is open: its text and the caption of
  // its action button (null while the button is hidden).
  Platform::Snapshot::RegisterField("inform", [] {
    WindowManager* manager = WindowManager::Instance();
    InformWindow* inform = manager ? manager->Get<InformWindow>() : nullptr;
    // No manager, no such window and a closed window all give the same empty value.
    if (!inform || !inform->IsOpened()) return Platform::Json();
    Platform::Json out = Platform::Json::object();
    out["text"] = inform->Description() ? inform->Description()->text() : std::string();
    const bool buttonShown = inform->button && inform->button->activeSelf();
    out["button"] = buttonShown && inform->buttonText ? Platform::Json(inform->buttonText->text()) : Platform::Json();
    return out;
  });
  return true;
}();
}  // namespace

REGISTER_TYPE(WindowManager) {
  type.Field("dimOverlay", &WindowManager::dimOverlay)
      .Method("CloseAll", &WindowManager::CloseAll)
      .Method("OnFadePointerClick", &WindowManager::OnFadePointerClick);
}

void WindowManager::Awake() {
  // The end of the available story shows its message here and returns to
  // the menu when the player closes it.
  GameLogic::ActionComingSoon::SetPresenter([](const std::string& key) {
    // Looked up on each call, with nothing captured, so the presenter does not depend on the
    // manager that installed it staying alive.
    WindowManager* manager = Instance();
    InformWindow* inform = manager ? manager->Get<InformWindow>() : nullptr;
    if (!inform) {
      Platform::Log::Error("The message {0} cannot be shown: there is no InformWindow in the loaded scenes", key);
      return;
    }
    inform->Open(Text::GameStrings::GetString(key), [] { SceneFlow::SceneLoader::LoadMainMenu(); });
  });
}

bool WindowManager::IsOpenAnyWindow() {
  WindowManager* manager = Instance();
  if (!manager) {
    Platform::Log::Error("WindowManager.IsOpenAnyWindow: there is no window manager in the loaded scenes");
    return false;
  }
  return !manager->OpenWindows().empty();
}

Window* WindowManager::Get(std::string_view typeName) const {
  // A window being destroyed is passed over, so a live one further on can still be found.
  for (const auto& child : gameObject()->Children())
    for (const auto& c : child->Components())
      if (auto* w = dynamic_cast<Window*>(c.get());
          w && !w->IsDestroying() && Platform::ComponentLookup::IsA(*w, typeName))
        return w;
  return nullptr;
}

std::vector<Window*> WindowManager::OpenWindows() const {
  std::vector<Window*> out;
  for (const auto& w : windows)
    if (w) out.push_back(w.get());
  return out;
}

Window* WindowManager::Add(Window* window) {
  if (!window) return nullptr;
  // Entries of destroyed windows are dropped here, since nothing else may have removed them. A
  // window already listed keeps its place: with A, B in the list, adding A again leaves B topmost.
  std::erase_if(windows, [](const Platform::Ref<Window>& w) { return !w; });
  if (std::find(windows.begin(), windows.end(), window) != windows.end()) return nullptr;
  windows.emplace_back(window);
  UpdateDimOverlay();
  return window;
}

void WindowManager::Remove(Window* window) {
  // Dead entries go along with the given window, and a window that is not listed does no harm.
  // Removing B from A, B puts the overlay under A.
  std::erase_if(windows, [window](const Platform::Ref<Window>& w) { return !w || w.get() == window; });
  UpdateDimOverlay();
}

void WindowManager::CloseAll() {
  // A copy: closing may re-open parent windows, which join the list.
  const std::vector<Platform::Ref<Window>> copy = windows;
  // The copy holds references, not raw pointers, so a window destroyed by an earlier Close in this
  // loop is skipped.
  for (const auto& w : copy)
    if (w) w->Close();
}

void WindowManager::OnFadePointerClick() {
  std::vector<Window*> open = OpenWindows();
  if (!open.empty()) open.back()->OnFadeClick();
}

void WindowManager::UpdateDimOverlay() {
  Platform::GameObject* dim = dimOverlay.get();
  // Remove can run while the scene is being torn down, when the overlay may already be on its way
  // out.
  if (!dim || dim->IsDestroying()) return;
  std::vector<Window*> open = OpenWindows();
  if (open.empty()) {
    dim->SetActive(false);
    return;
  }
  Platform::Transform* top = open.back()->ControlledObject()->transform();
  Platform::Transform* shade = dim->transform();
  // Sibling indices compare only under one parent. Otherwise the overlay is shown where it stands.
  if (shade != top && shade->parent() == top->parent()) {
    const int topIndex = top->GetSiblingIndex();
    // Taking the shade out first shifts later siblings down by one. With shade 0, A 1, top 2, the
    // target is 1, giving A, shade, top. With top 0, A 1, shade 2, the target is 0, which pushes
    // top up to 1.
    shade->SetSiblingIndex(shade->GetSiblingIndex() < topIndex ? topIndex - 1 : topIndex);
  }
  dim->SetActive(true);
}

void WindowManager::OnKey(const std::string& name) {
  if (name != "escape" && name != "backspace") return;
  // Keys obey the input blocker like taps do.
  if (!Platform::EventSystem::Get().enabled()) return;
  // Only the last window counts: with a loading indicator on top, the key does not reach the
  // windows under it.
  std::vector<Window*> open = OpenWindows();
  if (open.empty()) return;
  // A loading indicator is not the player's to dismiss.
  if (dynamic_cast<LoadAnimationWindow*>(open.back())) return;
  // The same call as for an overlay tap, so a subclass that overrides OnFadeClick decides for
  // both.
  open.back()->OnFadeClick();
}

void WindowManager::OnEnable() {
  // The handler tests this reference before use, so it does not keep relying on a raw pointer to
  // the manager.
  Platform::Ref<WindowManager> self(this);
  keys_ = Platform::KeyInput::Get().keyPressed.Subscribe([self](const std::string& name) {
    if (self) self->OnKey(name);
  });
}

void WindowManager::OnDisable() { keys_.Reset(); }

}  // namespace Windows
