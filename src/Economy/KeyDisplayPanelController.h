#pragma once
// The key counter of the overlay: the coin counter's behaviour over the
// record's key balance.
#include "Economy/CashDisplayPanelController.h"
#include "Platform/Core/Component.h"

namespace Economy {

class KeyDisplayPanelController : public CashDisplayPanelController {
  PLATFORM_OBJECT(KeyDisplayPanelController, CashDisplayPanelController)

 public:
  int GetCashBD() override;

  // The key timer's display, wired in the scene; the panel does not use it.
  Platform::Ref<Platform::Component> timeAnimatedController;

 protected:
  void SendAnalyticsLog(float value) override;
  void AddCashBD(int value) override;
};

}  // namespace Economy
