/*
 * Serves story steps from one place: overlay requests are passed on to TopManager, while figures,
 * input blocks and the step-back event are handled here. Figures enter a map by ID through
 * AddCharacter and are read back through GetCharacterComponent. Input blocks share one counter,
 * and its value decides whether the process-wide pointer dispatcher is enabled, so adds and
 * removes have to balance. PreviousStep only broadcasts a named event, which leaves the reaction
 * to its listeners.
 */
#include "Presentation/UIManager.h"

#include "Economy/CashDisplayPanelController.h"
#include "Economy/KeyDisplayPanelController.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Messages/NamedEvents.h"
#include "Presentation/BlackBarController.h"
#include "Presentation/ButtomController.h"
#include "Presentation/ClickController.h"
#include "Presentation/FadeController.h"
#include "Presentation/HeaderController.h"
#include "Presentation/TopManager.h"
#include "Text/StringInject/NumberFormatter.h"
#include "Windows/Window.h"
#include "Windows/WindowManager.h"

namespace Presentation {

namespace {
// The global input blocker count of the story scene (0 without one).
[[maybe_unused]] const bool snapshotRegistered = [] {
  // The instance is looked up each time the field is read, because this registration runs at
  // program start, before a scene can have created a UIManager.
  Platform::Snapshot::RegisterField("inputBlocked", [] {
    UIManager* ui = UIManager::Instance();
    return Platform::Json(ui ? ui->globalInputBlockerCounter : 0);
  });
  return true;
}();
}  // namespace

REGISTER_TYPE(UIManager) {
  type.Field("poolCharactersAnchor", &UIManager::poolCharactersAnchor)
      .Field("buttomController", &UIManager::buttomController)
      .Method("AddGlobalInputBlocker", &UIManager::AddGlobalInputBlocker)
      .Method("RemoveGlobalInputBlocker", &UIManager::RemoveGlobalInputBlocker)
      .Method("PreviousStep", &UIManager::PreviousStep)
      .Method("OnDebugButtonClick", &UIManager::OnDebugButtonClick);
}

void UIManager::OnDestroy() {
  // The dispatcher belongs to the run, not to the scene: blocks the scene
  // still held must not outlive it.
  if (globalInputBlockerCounter > 0) {
    // Only a scene that still holds blocks touches the dispatcher; with a count of 0 its state is
    // left as it is.
    globalInputBlockerCounter = 0;
    SetIsEventSystemEnabled(true);
  }
  SingletonMono::OnDestroy();
}

// Takes the address of the dispatcher itself, so it needs no UIManager and does not return null.
Platform::EventSystem* UIManager::EventSystem() { return &Platform::EventSystem::Get(); }

Platform::Transform* UIManager::PoolCharactersAnchor() {
  UIManager* ui = Instance();
  return ui ? ui->poolCharactersAnchor.get() : nullptr;
}

Presentation::ButtomController* UIManager::Buttom() {
  UIManager* ui = Instance();
  return ui ? ui->buttomController.get() : nullptr;
}

// This accessor and the forwarding ones below depend on TopManager alone: they work without a
// UIManager and read null without an overlay.
Economy::KeyDisplayPanelController* UIManager::KeyDisplayPanelController() {
  return TopManager::KeyDisplayPanelController();
}
Economy::CashDisplayPanelController* UIManager::CashDisplayPanelController() {
  return TopManager::CashDisplayPanelController();
}
Presentation::FadeController* UIManager::Fade() { return TopManager::Fade(); }
Presentation::HeaderController* UIManager::Header() { return TopManager::Header(); }
Presentation::BlackBarController* UIManager::BlackBar() { return TopManager::BlackBarController(); }
Presentation::ClickController* UIManager::TopClickObject() { return TopManager::TopClickObject(); }
Platform::Transform* UIManager::ModalMessagePrefabParent() { return TopManager::ModalMessagePrefabParent(); }

Platform::GameObject* UIManager::WindowManagerObject() {
  Windows::WindowManager* manager = Windows::WindowManager::Instance();
  return manager ? manager->gameObject() : nullptr;
}

void UIManager::AddCharacter(const std::string& ID, Platform::Component* controller) {
  // The search starts from the figure's own parents, so with several UIManagers a figure joins the
  // one it sits under. Instance() is only the fallback, also used for a null controller.
  UIManager* ui = controller ? controller->GetComponentInParent<UIManager>() : nullptr;
  if (!ui) ui = Instance();
  if (!ui) {
    Platform::Log::Error("Character {0} cannot join the figure pool: there is no UIManager in the loaded scenes", ID);
    return;
  }
  auto found = ui->poolCharacters.find(ID);
  // An entry whose reference reads empty does not count as taken, so its ID can be registered
  // again and line-up with the old figure is simply overwritten.
  if (found != ui->poolCharacters.end() && found->second) {
    Platform::Log::Error("Character {0} already exists.", ID);
    return;
  }
  ui->poolCharacters[ID] = controller;
}

// Reads only the pool of Instance(), whereas AddCharacter prefers the UIManager above the figure.
// An entry with an empty reference is reported just like an unknown ID.
Platform::Component* UIManager::GetCharacterComponent(const std::string& ID) {
  UIManager* ui = Instance();
  if (!ui) {
    Platform::Log::Error("Character {0} is not in the figure pool: there is no UIManager in the loaded scenes", ID);
    return nullptr;
  }
  auto found = ui->poolCharacters.find(ID);
  if (found == ui->poolCharacters.end() || !found->second) {
    Platform::Log::Error("Character {0} is not in the figure pool", ID);
    return nullptr;
  }
  // GetCharacter casts this result dynamically, so a figure of a different class comes back as
  // null without an error message.
  return found->second.get();
}

bool UIManager::IsEventSystemEnabled() { return Platform::EventSystem::Get().enabled(); }

void UIManager::SetIsEventSystemEnabled(bool value) { Platform::EventSystem::Get().SetEnabled(value); }

// Blocks nest: after two adds the count is 2, the first remove leaves 1 with input still off, and
// the second reaches 0 and turns it on.
void UIManager::AddGlobalInputBlocker() {
  ++globalInputBlockerCounter;
  if (globalInputBlockerCounter > 0) SetIsEventSystemEnabled(false);
}

void UIManager::RemoveGlobalInputBlocker() {
  --globalInputBlockerCounter;
  if (globalInputBlockerCounter < 0) {
    Platform::Log::Error("RemoveGlobalInputBlocker was called without AddGlobalInputBlocker. ({0})",
                         gameObject()->Path());
    // Without this reset the count would stay at -1, and the next add would only bring it to 0 and
    // fail to disable input.
    globalInputBlockerCounter = 0;
    SetIsEventSystemEnabled(true);
  } else if (globalInputBlockerCounter == 0) {
    SetIsEventSystemEnabled(true);
  }
}

// The initializer changes a copy of the invariant culture on the first call; later calls return
// the same object, so the reference stays valid.
const Text::NumberCulture& UIManager::CultureInfo() {
  static const Text::NumberCulture culture = [] {
    Text::NumberCulture c = Text::NumberCulture::Invariant();
    c.groupSeparator = " ";
    return c;
  }();
  return culture;
}

std::string UIManager::FormatGroupedNumber(int number) {
  // If the formatter gives no value, the plain digits are used: 1234567 then reads "1234567",
  // without spaces.
  return Text::NumberFormatter::Format(static_cast<int64_t>(number), "N0", CultureInfo())
      .value_or(std::to_string(number));
}

void UIManager::PreviousStep() {
  Platform::NamedEvents& events = Platform::NamedEvents::Get();
  // The missing listener is only reported; the broadcast below goes out either way.
  if (events.ListenerCount(previousStepEvent) == 0)
    Platform::Log::Warning("UIManager on {0}: no chapter manager to step back in", gameObject()->Path());
  events.Broadcast(previousStepEvent);
}

// Unlike the TopManager handler, this one does not call CloseAll. A missing manager and a missing
// window end in the same error.
void UIManager::OnDebugButtonClick() {
  Windows::WindowManager* manager = Windows::WindowManager::Instance();
  Windows::Window* debug = manager ? manager->Get("DebugWindow") : nullptr;
  if (!debug) {
    Platform::Log::Error("The debug window cannot be opened: the window manager has no DebugWindow");
    return;
  }
  debug->Open();
}

}  // namespace Presentation
