/*
 * Takes one key for passage to the next chapter. OnEnable sets the text and readies the window for
 * a new payment; OnButtonPress either passes a player without keys on to the key counter or takes
 * a key and schedules CloseWindow. The paid_ flag ties these together: payment sets it and only
 * the next OnEnable clears it.
 */
#include "Windows/ChapterOpenWindow.h"

#include "Economy/KeyDisplayPanelController.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Presentation/TopManager.h"
#include "SceneFlow/SceneLoader.h"
#include "Text/GameStrings.h"
#include "Windows/WindowManager.h"

namespace Windows {

REGISTER_TYPE(ChapterOpenWindow) {
  type.Field("descriptionText", &ChapterOpenWindow::descriptionText)
      .Field("bttnText", &ChapterOpenWindow::bttnText)
      .Field("bttnClose", &ChapterOpenWindow::bttnClose)
      .Method("OnButtonPress", &ChapterOpenWindow::OnButtonPress)
      .Method("OnCloseBttnPress", &ChapterOpenWindow::OnCloseBttnPress)
      .Method("CloseWindow", &ChapterOpenWindow::CloseWindow);
}

void ChapterOpenWindow::OnEnable() {
  // The path's first number picks the text: 3 gives the key C3_CLIFFHANGER. An empty path has no
  // first number to read, so the label is left as it was.
  const auto& path = Persistence::SaveManager::SaveData().actionDataList;
  if (path.empty())
    Platform::Log::Error("ChapterOpenWindow {0}: opened with an empty save path (outside a chapter)",
                         gameObject()->Path());
  else if (descriptionText)
    descriptionText->SetText(Text::GameStrings::GetString(Platform::Format("C{0}{1}", path[0], CLIFFHANGER)));
  // Undoes the lock OnButtonPress puts on the close button, for a window that is shown again.
  if (bttnClose) bttnClose->SetInteractable(true);
  paid_ = false;
  Window::OnEnable();
}

void ChapterOpenWindow::OnButtonPress() {
  // One key a chapter: a second press while the window closes (the wait
  // before it closes, then its closing animation) spends nothing.
  if (paid_) return;
  Economy::KeyDisplayPanelController* keys = Presentation::TopManager::KeyDisplayPanelController();
  if (!keys) {
    Platform::Log::Error("ChapterOpenWindow {0}: there is no key counter to pay with", gameObject()->Path());
    return;
  }
  // Nothing is spent here and paid_ stays false, so the player can press again after getting a
  // key.
  if (keys->GetCashBD() <= 0) {
    if (auto* button = keys->GetComponent<Platform::Button>())
      button->Press();
    else
      Platform::Log::Error("ChapterOpenWindow {0}: the key counter has no button", gameObject()->Path());
    return;
  }
  // Once the key is taken, the player cannot leave for the main menu during the wait.
  if (bttnClose) bttnClose->SetInteractable(false);
  paid_ = true;
  keys->AddCash(-1, true);
  if (bttnText) keys->ShowFly(bttnText->transform());
  // Found by name, so the string must match the method registered above.
  Invoke("CloseWindow", closeDelay);
}

void ChapterOpenWindow::OnCloseBttnPress() {
  CloseWindow();
  SceneFlow::SceneLoader::LoadMainMenu();
}

void ChapterOpenWindow::CloseWindow() {
  if (WindowManager* windows = WindowManager::Instance()) windows->CloseAll();
}

}  // namespace Windows
