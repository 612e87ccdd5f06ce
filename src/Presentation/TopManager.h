#pragma once
// Root of the top overlay that lies above all story UI: the key and coin
// counters, the black message bar, the chapter header, the tap catcher, the
// parent of modal message objects and the story fade. Its object carries the
// animator driven with "TopOpen", "TopClose" and "Hide".
#include "Platform/Core/Ref.h"
#include "Platform/Core/SingletonMono.h"
#include "Platform/Core/Transform.h"
#include "Presentation/BlackBarController.h"
#include "Presentation/ClickController.h"
#include "Presentation/FadeController.h"
#include "Presentation/HeaderController.h"

namespace Economy {
class CashDisplayPanelController;
class KeyDisplayPanelController;
}  // namespace Economy

namespace Presentation {

class TopManager : public Platform::SingletonMono<TopManager> {
  PLATFORM_OBJECT(TopManager, Platform::SingletonMono<TopManager>)

 public:
  static constexpr const char* topOpenTrigger = "TopOpen";
  static constexpr const char* topCloseTrigger = "TopClose";
  static constexpr const char* hideTrigger = "Hide";

  Platform::Ref<Economy::KeyDisplayPanelController> keyDisplayPanelController;
  Platform::Ref<Economy::CashDisplayPanelController> cashDisplayPanelController;
  Platform::Ref<Presentation::BlackBarController> blackBarController;
  Platform::Ref<Presentation::HeaderController> headerController;
  Platform::Ref<Presentation::ClickController> topClickObject;
  Platform::Ref<Platform::Transform> modalMessagePrefabParent;
  Platform::Ref<Presentation::FadeController> fadeController;

  // Instance() and the accessors below read null without an overlay.
  static Economy::KeyDisplayPanelController* KeyDisplayPanelController();
  static Economy::CashDisplayPanelController* CashDisplayPanelController();
  static Presentation::BlackBarController* BlackBarController();
  static Presentation::HeaderController* Header();
  static Presentation::ClickController* TopClickObject();
  static Platform::Transform* ModalMessagePrefabParent();
  static Presentation::FadeController* Fade();

  // Sets a trigger on the overlay's animator (reported when it has none).
  void SetTrigger(const char* trigger);

  // Bound to a control: closes every window, then opens the debug window.
  void OnDebugButtonClick();
};

}  // namespace Presentation
