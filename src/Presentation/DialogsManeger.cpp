/*
 * Chooses how each story line reaches the screen and keeps currenteWindow pointing at the window
 * in use. ShowDialog either advances that window or closes it and opens another, then restarts the
 * delayed call that raises the bottom bar. Key presses arrive through a subscription held only
 * while the component is enabled, and end either in a tap on the current window or in a broadcast
 * of the previous-step event.
 */
#include "Presentation/DialogsManeger.h"

#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Transform.h"
#include "Platform/Messages/NamedEvents.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/KeyInput.h"
#include "Presentation/ButtomController.h"
#include "Presentation/UIManager.h"
#include "Windows/WindowManager.h"

namespace Presentation {

REGISTER_TYPE(DialogsManeger) {
  type.Field("narrativeWindow", &DialogsManeger::narrativeWindow)
      .Field("mainCharacterWindow", &DialogsManeger::mainCharacterWindow)
      .Field("characterWindow", &DialogsManeger::characterWindow)
      .Field("notCharacterWindow", &DialogsManeger::notCharacterWindow)
      .Field("emotionsColor", &DialogsManeger::emotionsColor)
      .Field("currenteWindow", &DialogsManeger::currenteWindow)
      .Field("delayOpenButtomTime", &DialogsManeger::delayOpenButtomTime)
      .Method("CloseCurrentDialog", &DialogsManeger::CloseCurrentDialog)
      .Method("NextDialog", &DialogsManeger::NextDialog)
      .Method("OpenButtom", &DialogsManeger::OpenButtom);
}

std::string DialogsManeger::MainCharacterID() { return Persistence::SaveManager::GetMainCharacterName(); }

bool DialogsManeger::IsMainCharacterWindow() const {
  return currenteWindow && currenteWindow.get() == mainCharacterWindow.get();
}

DialogWindowController* DialogsManeger::ShowDialog(DialogWindowController* window, const std::string& text) {
  if (!window) {
    Platform::Log::Error("DialogsManeger at {0}: a line has no window to go in (\"{1}\")", gameObject()->Path(), text);
    return nullptr;
  }
  // The pointer decides between opening and advancing. After CloseCurrentDialog it is null, so the
  // same window is opened afresh by its next line instead of playing "Next".
  if (window != currenteWindow.get()) {
    // A window that is not on screen is replaced without Close, which would add an input block and
    // start an animation on an inactive object.
    if (DialogWindowController* current = currenteWindow.get(); current && current->gameObject()->activeInHierarchy())
      current->Close();
    currenteWindow = window;
    window->transform()->SetSiblingIndex(currentWindowSiblingIndex);
    window->Open(text, openWindowDelay);
  } else {
    window->Next(text);
  }
  ++shownLines_;
  // The pending OpenButtom is cancelled first, so the wait counts from the newest line: with a
  // delay of 10 seconds, lines at 0 and 8 seconds bring the bar up at 18, not at 10.
  CancelInvoke();
  if (ButtomController* bar = UIManager::Buttom(); bar && bar->IsVisible()) bar->Hide();
  Invoke("OpenButtom", delayOpenButtomTime);
  return currenteWindow.get();
}

CharacterDialogWindowController* DialogsManeger::ShowCharacterDialog(CharacterDialogWindowController* window,
                                                                     const std::string& text, Mode emotionsMode,
                                                                     const std::string& characterID) {
  if (!window) {
    Platform::Log::Error("DialogsManeger at {0}: the line of {1} has no window to go in", gameObject()->Path(),
                         characterID);
    return nullptr;
  }
  // The speaker is set before the line goes in, so the window's Open or Next already runs with the
  // new one.
  window->SetCharacter(characterID, emotionsMode);
  ShowDialog(window, text);
  return window;
}

void DialogsManeger::CloseCurrentDialog() {
  DialogWindowController* current = currenteWindow.get();
  // An inactive current window, such as one still waiting for its delayed Show, is neither closed
  // nor forgotten here.
  if (!current || !current->gameObject()->activeInHierarchy()) return;
  current->Close();
  currenteWindow = nullptr;
}

Platform::Color DialogsManeger::GetEmotionsColor(int index) const {
  // Valid indexes end one below the size: with four colours, 3 is the last and 4 gives white.
  if (index < 0 || index >= static_cast<int>(emotionsColor.size())) {
    Platform::Log::Error("DialogsManeger at {0} has no emotion colour {1} (it has {2})", gameObject()->Path(), index,
                         emotionsColor.size());
    return Platform::Color::White();
  }
  return emotionsColor[static_cast<size_t>(index)];
}

// Goes through Tap, so a key press on a line still being typed completes the line, and the next
// press advances the story.
void DialogsManeger::NextDialog() {
  DialogWindowController* current = currenteWindow.get();
  if (current) current->Tap();
}

void DialogsManeger::OpenButtom() {
  // Checked when the delayed call arrives, because the window may have closed or changed during
  // the wait.
  auto showing = [](const DialogWindowController* w) {
    return w && w->enabled() && w->gameObject()->activeInHierarchy();
  };
  if (!showing(narrativeWindow.get()) && !showing(characterWindow.get())) return;
  if (ButtomController* bar = UIManager::Buttom()) bar->Show();
}

void DialogsManeger::OnEnable() {
  // The handler holds a Ref and tests it, so a key event that finds the component gone does
  // nothing.
  Platform::Ref<DialogsManeger> self(this);
  keys_ = Platform::KeyInput::Get().keyPressed.Subscribe([self](const std::string& name) {
    if (self) self->OnKey(name);
  });
}

void DialogsManeger::OnDisable() { keys_.Reset(); }

void DialogsManeger::OnKey(const std::string& name) {
  const bool tap = name == "space" || name == "enter";
  const bool back = name == "escape" || name == "backspace";
  // Other keys leave before the blocker and window checks; below this point a key that is not a
  // tap is a step back.
  if (!tap && !back) return;
  // Keys obey the input blocker like taps, and a modal window takes them
  // first (a closing one still counts, so one press never does both).
  if (!Platform::EventSystem::Get().enabled()) return;
  // Without a window manager no modal window can claim the key, so it goes on to the dialog.
  if (Windows::WindowManager::Instance() && Windows::WindowManager::IsOpenAnyWindow()) return;
  if (tap) {
    NextDialog();
    return;
  }
  Platform::NamedEvents::Get().Broadcast(UIManager::previousStepEvent);
}

}  // namespace Presentation
