#pragma once
// Read-only views of the UI for automation and state snapshots.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"

namespace Platform {

class GameObject;
class Text;

class UIQueries {
 public:
  struct VisibleText {
    std::string path;  // object path, "/Canvas/Panel/Label"
    std::string text;  // plain text, tags removed
    Ref<Text> label;
  };

  // Every visible label with text, back to front: active and enabled under
  // an enabled canvas, effective alpha above 0 (its colour and the canvas
  // groups above it), not clipped away and not wholly off screen.
  static std::vector<VisibleText> VisibleTexts();
  // The front-most visible label whose plain text contains `fragment`.
  static Text* FindFrontmostTextContaining(std::string_view fragment);
  // The centre of the object's rect in reference space (where a tap on it
  // lands); none without a RectTransform.
  static std::optional<Vector2> CenterOf(const GameObject& object);
};

}  // namespace Platform
