#pragma once
// Root of the story scene's own UI: the figure pool and its anchor, the
// bottom bar, the global input blocker, and one entry point to the pieces
// of the top overlay (TopManager) so story steps need only this class.
//
// The input blocker: while its count is above 0 the pointer dispatcher
// (Platform::EventSystem) is disabled, so no widget takes taps and a gesture
// in progress is cancelled. Every add is paired with one remove; a remove
// without an add is reported and clamped at 0.
#include <map>
#include <string>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SingletonMono.h"
#include "Platform/Core/Transform.h"
#include "Platform/UI/EventSystem.h"
#include "Text/StringInject/NumberCulture.h"

namespace Chat {
class ChatManeger;
}  // namespace Chat
namespace Economy {
class CashDisplayPanelController;
class KeyDisplayPanelController;
}  // namespace Economy
namespace Minigames {
class MGWindow;
}  // namespace Minigames
namespace Windows {
class DiaryWindow;
}  // namespace Windows

namespace Presentation {

class BackgroundsManeger;
class BlackBarController;
class ButtomController;
class CharacterEmotionsController;
class DialogsManeger;
class ClickController;
class FadeController;
class HeaderController;

class UIManager : public Platform::SingletonMono<UIManager> {
  PLATFORM_OBJECT(UIManager, Platform::SingletonMono<UIManager>)

 public:
  // Parent of every character figure that is not inside a dialog window.
  Platform::Ref<Platform::Transform> poolCharactersAnchor;
  Platform::Ref<Presentation::ButtomController> buttomController;

  // Outstanding input blocks.
  int globalInputBlockerCounter = 0;

  // Instance() and the accessors below read null without one.
  static Platform::EventSystem* EventSystem();
  static Platform::Transform* PoolCharactersAnchor();
  static Presentation::ButtomController* Buttom();
  static Economy::KeyDisplayPanelController* KeyDisplayPanelController();
  static Economy::CashDisplayPanelController* CashDisplayPanelController();
  static Presentation::FadeController* Fade();
  static Presentation::HeaderController* Header();
  static Presentation::BlackBarController* BlackBar();
  static Presentation::ClickController* TopClickObject();
  static Platform::Transform* ModalMessagePrefabParent();

  // The story panels that live below the UIManager object, found there
  // (inactive ones too) by their class. The classes come with the dialog,
  // background, chat and diary code; callers name them by including their
  // headers. Null without a UIManager or without such a panel.
  template <class T = Presentation::DialogsManeger>
  static T* DialogsManeger() {
    return Below<T>();
  }
  template <class T = Presentation::BackgroundsManeger>
  static T* BackgroundsManeger() {
    return Below<T>();
  }
  template <class T = Chat::ChatManeger>
  static T* ChatManeger() {
    return Below<T>();
  }
  // The diary is a window: below the UIManager, else the window manager's.
  template <class T = Windows::DiaryWindow>
  static T* DiaryWindow() {
    if (T* below = Below<T>()) return below;
    Platform::GameObject* windows = WindowManagerObject();
    return windows ? FirstChildWith<T>(*windows) : nullptr;
  }
  // The quiz window of the window manager.
  template <class T = Minigames::MGWindow>
  static T* MGWindow() {
    Platform::GameObject* windows = WindowManagerObject();
    return windows ? FirstChildWith<T>(*windows) : nullptr;
  }

  // The figure pool. A figure registers itself with its ID when it wakes;
  // a second figure with a taken ID is refused with an error. Figures join
  // the UIManager above them, else the one of the loaded scenes.
  static void AddCharacter(const std::string& ID, Platform::Component* controller);
  // Null, with an error naming the ID, when no figure has registered it.
  template <class T = Presentation::CharacterEmotionsController>
  static T* GetCharacter(const std::string& ID) {
    return dynamic_cast<T*>(GetCharacterComponent(ID));
  }
  static Platform::Component* GetCharacterComponent(const std::string& ID);

  void AddGlobalInputBlocker();
  void RemoveGlobalInputBlocker();
  // Whether the pointer dispatcher takes input.
  static bool IsEventSystemEnabled();

  // The invariant culture with a plain space between digit groups, built
  // once.
  static const Text::NumberCulture& CultureInfo();
  // "N0" in that culture: 1234567 -> "1 234 567", -1000 -> "-1 000".
  static std::string FormatGroupedNumber(int number);

  // The step-back control broadcasts this named event and the chapter
  // manager listens, so the story's UI does not call into the story engine.
  static constexpr const char* previousStepEvent = "PreviousStep";

  // Bound to controls of the scene. PreviousStep() broadcasts
  // previousStepEvent (a warning when nothing listens).
  void PreviousStep();
  void OnDebugButtonClick();

 protected:
  void OnDestroy() override;

 private:
  static void SetIsEventSystemEnabled(bool value);
  template <class T>
  static T* Below() {
    UIManager* ui = Instance();
    return ui ? ui->gameObject()->GetComponentInChildren<T>(true) : nullptr;
  }
  template <class T>
  static T* FirstChildWith(const Platform::GameObject& parent) {
    for (const auto& child : parent.Children())
      if (T* found = child->GetComponent<T>()) return found;
    return nullptr;
  }
  static Platform::GameObject* WindowManagerObject();

  std::map<std::string, Platform::Ref<Platform::Component>, std::less<>> poolCharacters;
};

}  // namespace Presentation
