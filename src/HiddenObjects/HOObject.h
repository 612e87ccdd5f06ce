#pragma once
// One hidden item: a picture under the indicator's item anchor that can be
// tapped while it is listed on a line. The tap (through AlphaTestClick)
// brings it to the front and starts its fly animation towards the line; when
// the animation reports its end the item disappears and the indicator moves
// the line on.
#include <string>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/PointerHandlers.h"

namespace HiddenObjects {

class HOIndicatorElement;

class HOObject : public Platform::Behaviour {
  PLATFORM_OBJECT(HOObject, Platform::Behaviour)

 public:
  static constexpr const char* playFlyAnimationMessage = "PlayFlyAnimation";

  std::string nameID;
  Platform::Ref<Platform::Image> image;

  const std::string& NameID() const { return nameID; }
  HOIndicatorElement* FlyingAnchor() const;
  void SetFlyingAnchor(HOIndicatorElement* line);
  bool IsFlying() const { return isFlying_; }
  // The image's raycast-target flag: an item that is not one cannot be tapped.
  bool Interactable() const;
  void SetInteractable(bool value);

  void OnPointerAlphaTestClick(Platform::PointerEventData* eventData);
  void OnFlyFinished();

 protected:
  void Awake() override;

 private:
  Platform::Ref<HOIndicatorElement> flyingAnchor_;
  bool isFlying_ = false;
};

}  // namespace HiddenObjects
