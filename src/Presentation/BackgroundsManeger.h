#pragma once
// The story scene's background switcher. Its direct children are the
// backgrounds, each named by its background ID ("private_house", "library",
// ...); exactly one of them is shown. Two full-screen tint layers lie over
// them: the background fade (dimming, night) and the flashback layer.
//
// The shown background's ID and both layers' alpha live in the save record,
// so a resumed game shows the same picture; the sideways slide does not.
#include <string>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Platform/Tween/TweenHandle.h"
#include "Presentation/FadeController.h"

namespace Presentation {

class BackgroundsManeger : public Platform::Behaviour {
  PLATFORM_OBJECT(BackgroundsManeger, Platform::Behaviour)

 public:
  Platform::Ref<Presentation::FadeController> fade;
  Platform::Ref<Presentation::FadeController> flashback;
  // The background now shown; authored as the initial one. Null after a
  // request for an ID that has no object.
  Platform::Ref<Platform::Transform> currentBackground;

  Presentation::FadeController* Fade() const { return fade.get(); }
  Presentation::FadeController* Flashback() const { return flashback.get(); }

  // Shows the background `name` and records it in the save record (in
  // memory). Nothing at all when it is already shown. An ID without an
  // object is logged; the previous background is hidden all the same and
  // the screen shows no background until the next change.
  void SetBackground(const std::string& name);
  // Slides the shown background to local x over `time` seconds; a slide
  // still running stops where it is.
  Platform::TweenHandle MoveBackground(float x, float time);

  // The ID of the background shown, "" when none is.
  std::string CurrentBackgroundID() const;

 protected:
  // Restores the saved background and layer alphas.
  void Awake() override;

 private:
  // The first direct child named `name`; the tint layers are not backgrounds.
  Platform::Transform* GetBackground(const std::string& name) const;

  Platform::TweenHandle moveTween_;
};

}  // namespace Presentation
