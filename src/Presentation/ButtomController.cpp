/*
 * Runs a sliding button panel whose visibility is read from the panel object's active flag rather
 * than stored. Show turns off the hot zone's raycast target and activates the panel at once, while
 * Hide undoes both only when its own slide has finished. The handlers for chat, backlog, diary and
 * options start that closing slide first and then look up what they open by name at the time of
 * the press. The return to the main menu goes through the scene fade instead.
 */
#include "Presentation/ButtomController.h"

#include "Platform/Core/ComponentLookup.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Messages/Messages.h"
#include "Platform/Tween/Tweens.h"
#include "Presentation/FadeController.h"
#include "Presentation/FadeManager.h"
#include "Presentation/UIManager.h"
#include "SceneFlow/SceneLoader.h"
#include "Windows/Window.h"
#include "Windows/WindowManager.h"

namespace Presentation {

REGISTER_TYPE(ButtomController) {
  type.Field("MoveAnchor", &ButtomController::MoveAnchor)
      .Field("messageAnimation", &ButtomController::messageAnimation)
      .Field("over", &ButtomController::over)
      .Field("_image", &ButtomController::_image)
      .Field("moveY", &ButtomController::moveY)
      .Field("moveTime", &ButtomController::moveTime)
      .Method("Show", &ButtomController::Show)
      .Method("Hide", &ButtomController::Hide)
      .Method("OnButtonReturn", &ButtomController::OnButtonReturn)
      .Method("OnButtonChat", &ButtomController::OnButtonChat)
      .Method("OnButtonDiary", &ButtomController::OnButtonDiary)
      .Method("OnButtonBacklog", &ButtomController::OnButtonBacklog)
      .Method("OnButtonSetting", &ButtomController::OnButtonSetting)
      .Method("ShowMessageAnimation", &ButtomController::ShowMessageAnimation)
      .Method("HideMessageAnimation", &ButtomController::HideMessageAnimation)
      .Method("OnPressOver", &ButtomController::OnPressOver);
}

void ButtomController::Awake() {
  // The panel starts hidden, whatever active state it was authored with.
  if (Platform::GameObject* panel = Panel()) panel->SetActive(false);
}

Platform::Image* ButtomController::image() {
  // An authored reference wins; without one the image on this same object is used and kept.
  if (!_image) _image = GetComponent<Platform::Image>();
  return _image.get();
}

bool ButtomController::IsVisible() const {
  Platform::GameObject* panel = Panel();
  return panel && panel->activeSelf();
}

bool ButtomController::IsVisibleMessageAnimation() const {
  return messageAnimation && messageAnimation->gameObject()->activeSelf();
}

void ButtomController::Show() {
  // The panel stays active until a closing slide has finished, so IsVisible is still true during
  // it and a tap in that time does not reopen the bar.
  if (IsVisible() || IsVisibleMessageAnimation() || Windows::WindowManager::IsOpenAnyWindow()) return;
  Platform::GameObject* panel = Panel();
  if (!panel) {
    Platform::Log::Error("ButtomController on {0}: MoveAnchor is not set", gameObject()->Path());
    return;
  }
  if (Platform::Image* img = image()) img->SetRaycastTarget(false);
  panel->SetActive(true);
  // The callback holds its own ref to the catcher instead of this, so it does not touch the
  // controller when the slide ends.
  Platform::Ref<Platform::Button> catcher = over;
  tw = Platform::Tweens::DOLocalMoveY(MoveAnchor.get(), moveY, moveTime).OnComplete([catcher] {
    if (catcher) catcher->gameObject()->SetActive(true);
  });
}

void ButtomController::Hide() {
  if (!IsVisible()) return;
  if (tw) {
    // An opening slide left running would pull the panel up against the closing one and activate
    // the catcher again at its end.
    tw.Kill(false);
    tw = {};
  }
  if (over) over->gameObject()->SetActive(false);
  // The slide may outlive this object, so the callback goes through a ref and checks it before
  // using any member.
  Platform::Ref<ButtomController> self(this);
  Platform::Tweens::DOLocalMoveY(MoveAnchor.get(), 0, moveTime).OnComplete([self] {
    if (!self) return;
    if (Platform::Image* img = self->image()) img->SetRaycastTarget(true);
    if (Platform::GameObject* panel = self->Panel()) panel->SetActive(false);
  });
}

void ButtomController::OnPointerClick(Platform::PointerEventData&) { Show(); }

void ButtomController::OnButtonReturn() {
  // Captures nothing, so it can run later without this object; the path with a fade and the one
  // without share it.
  auto loadMainMenu = [] { SceneFlow::SceneLoader::LoadMainMenu(); };
  FadeController* fade = FadeManager::FadeController();
  if (!fade) {
    Platform::Log::Warning("ButtomController on {0}: no scene fade (FadeManager); loading the main menu without it",
                           gameObject()->Path());
    loadMainMenu();
    return;
  }
  fade->FadeShow(returnFadeTime, loadMainMenu);
}

void ButtomController::OnButtonChat() {
  Hide();
  // The chat is found by type name and called by method name, so no chat header is needed here.
  // Renaming either one would show only at run time, not when compiling.
  Platform::Component* chat = Platform::ComponentLookup::FindLoaded("ChatManeger");
  if (!chat) {
    Platform::Log::Error("The chat cannot be opened: there is no ChatManeger in the loaded scenes");
    return;
  }
  // The start page: Open without a chat.
  Platform::Messages::Call(*chat, "Open", {});
}

void ButtomController::OnButtonBacklog() {
  Hide();
  Windows::Window* backlog = nullptr;
  // A window below the UI manager is preferred. The loaded scenes are searched only when that
  // gives nothing, which includes a found component that is not a Windows::Window, because the
  // cast then yields null.
  if (UIManager* ui = UIManager::Instance())
    backlog = dynamic_cast<Windows::Window*>(Platform::ComponentLookup::FindBelow(*ui->gameObject(), "BacklogWindow"));
  if (!backlog) backlog = dynamic_cast<Windows::Window*>(Platform::ComponentLookup::FindLoaded("BacklogWindow"));
  if (!backlog) {
    Platform::Log::Error("The backlog cannot be opened: there is no BacklogWindow in the loaded scenes");
    return;
  }
  backlog->Open();
}

void ButtomController::OnButtonDiary() {
  Hide();
  Windows::Window* diary = nullptr;
  if (UIManager* ui = UIManager::Instance())
    diary = dynamic_cast<Windows::Window*>(Platform::ComponentLookup::FindBelow(*ui->gameObject(), "DiaryWindow"));
  if (!diary) diary = dynamic_cast<Windows::Window*>(Platform::ComponentLookup::FindLoaded("DiaryWindow"));
  if (!diary) {
    Platform::Log::Error("The diary cannot be opened: there is no DiaryWindow in the loaded scenes");
    return;
  }
  diary->Open();
}

void ButtomController::OnButtonSetting() {
  Hide();
  Windows::WindowManager* manager = Windows::WindowManager::Instance();
  // The options window is asked of the window manager alone, with no search of the scenes to fall
  // back on. A missing manager and a missing window end in the same error.
  Windows::Window* options = manager ? manager->Get("OptionsWindow") : nullptr;
  if (!options) {
    Platform::Log::Error("The options cannot be opened: the window manager has no OptionsWindow");
    return;
  }
  options->Open();
}

void ButtomController::ShowMessageAnimation() {
  // This only starts the slide down, so the animation can appear while the panel is still moving.
  // Show is then refused for as long as the animation object is active.
  Hide();
  if (messageAnimation) messageAnimation->gameObject()->SetActive(true);
}

void ButtomController::HideMessageAnimation() {
  // The check also covers an unset messageAnimation. Only the trigger is set here; the object is
  // not deactivated by this call, so Show stays refused until it is.
  if (IsVisibleMessageAnimation()) messageAnimation->SetTrigger("Close");
}

void ButtomController::OnPressOver() {
  Hide();
  HideMessageAnimation();
}

}  // namespace Presentation
