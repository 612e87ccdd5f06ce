/*
 * Resizes the object's rect to the preferred size of its layout group or label. It runs again in
 * each LateUpdate, so changed content is picked up without a notification. An object without a
 * RectTransform is left alone.
 */
#include "Platform/UI/ContentSizeFitter.h"

#include <optional>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/VerticalLayoutGroup.h"

namespace Platform {

REGISTER_TYPE(ContentSizeFitter) {
  type.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::SetLayout() {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt) return;
  const auto* group = gameObject()->GetComponent<VerticalLayoutGroup>();
  const auto* text = gameObject()->GetComponent<Text>();
  // The group answers for height only, so width comes from the label even when both are present.
  // An empty result leaves the axis as it is. The label is asked at the moment of the call, so the
  // height request sees the width just set.
  auto preferred = [&](int axis) -> std::optional<float> {
    if (group && axis == 1) return group->preferredHeight();
    if (text) return axis == 0 ? text->preferredWidth() : text->preferredHeight();
    return std::nullopt;
  };
  // Width first: a label's preferred height depends on it.
  if (horizontalFit == FitMode::PreferredSize)
    if (auto width = preferred(0)) rt->SetSizeWithCurrentAnchors(0, *width);
  if (verticalFit == FitMode::PreferredSize)
    if (auto height = preferred(1)) rt->SetSizeWithCurrentAnchors(1, *height);
}

}  // namespace Platform
