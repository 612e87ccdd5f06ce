#pragma once
// Sizes its object's rect to what the object holds, per axis: PreferredSize
// takes the preferred size of the VerticalLayoutGroup on the object (its
// height), else of the Text on it; Unconstrained leaves the axis alone.
// Applied in LateUpdate (and by SetLayout), before the frame is drawn.
#include "Platform/Core/Behaviour.h"
#include "Platform/Reflection/FieldCodec.h"

namespace Platform {

class ContentSizeFitter : public Behaviour {
  PLATFORM_OBJECT(ContentSizeFitter, Behaviour)

 public:
  enum class FitMode { Unconstrained, PreferredSize };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayout();
  void LateUpdate() override { SetLayout(); }
};

}  // namespace Platform

REFLECT_ENUM(Platform::ContentSizeFitter::FitMode, {"Unconstrained", 0}, {"PreferredSize", 1})
