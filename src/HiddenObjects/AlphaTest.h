#pragma once
// Pixel-exact taps on an item's picture. A tap counts for the image only
// where its pixel under the pointer is not fully transparent; elsewhere
// AlphaTestClick hands it to the front-most other image below that accepts
// the point. The picture must be shown at its native size (one local unit
// is one pixel of the sprite's natural size); its alpha comes from the
// resource cache's mask of that sprite (Platform/UI/AlphaMask.h).
#include <memory>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/AlphaMask.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/PointerHandlers.h"

namespace HiddenObjects {

class AlphaTest : public Platform::Behaviour {
  PLATFORM_OBJECT(AlphaTest, Platform::Behaviour)

 public:
  Platform::Ref<Platform::Image> image;
  Platform::Ref<Platform::RectTransform> rectTransform;
  // With a canvas the point snaps to its pixel grid first.
  Platform::Ref<Platform::Canvas> canvas;

  // Whether the image's pixel under the pointer has alpha above 0.
  bool IsAlphaPoint(const Platform::PointerEventData& eventData);
  // The same test at a point of reference space.
  bool IsAlphaPointAt(Platform::Vector2 position);
  // The front-most other object under the pointer that carries no AlphaTest
  // or whose test accepts the point; null when none does.
  Platform::GameObject* GetNextObjectTestAlpha(const Platform::PointerEventData& eventData);
  Platform::GameObject* GetNextObjectTestAlphaAt(Platform::Vector2 position);

  // The mask of the image's sprite (null, reported once, when the picture
  // does not decode).
  const Platform::AlphaMask* Mask();

 protected:
  void Awake() override;

 private:
  std::shared_ptr<const Platform::AlphaMask> mask_;
  std::string maskName_;
  bool reported_ = false;
};

class AlphaTestClick : public AlphaTest,
                       public Platform::IPointerClickHandler,
                       public Platform::IPointerEnterHandler,
                       public Platform::IPointerExitHandler {
  PLATFORM_OBJECT(AlphaTestClick, AlphaTest)

 public:
  static constexpr const char* clickMessage = "OnPointerAlphaTestClick";
  bool testOnClick = true;
  bool testOnFocusIn = false;
  bool testOnFocusOut = false;

  void OnPointerClick(Platform::PointerEventData& data) override;
  void OnPointerEnter(Platform::PointerEventData& data) override;
  void OnPointerExit(Platform::PointerEventData& data) override;

  // The receiver of the "OnPointerEnter" / "OnPointerExit" messages as this
  // component forwards them: they are meant for the object's other
  // components, so it takes them and does nothing (no re-entry).
  void ForwardedPointerMessage(Platform::PointerEventData*) {}
};

}  // namespace HiddenObjects
