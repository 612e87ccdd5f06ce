/*
 * Answers questions about the drawn UI from the canvas render list, so a label counts as visible
 * only when it got into a batch. Text search builds on that list, while CenterOf looks at the
 * object alone and does not ask whether it is visible.
 */
#include "Platform/UI/UIQueries.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/UI/CanvasRenderList.h"
#include "Platform/UI/Text.h"

namespace Platform {

std::vector<UIQueries::VisibleText> UIQueries::VisibleTexts() {
  std::vector<VisibleText> out;
  for (const auto& batch : CanvasRenderList::Collect(true))
    for (const auto& item : batch.items) {
      auto* label = dynamic_cast<Text*>(item.graphic.get());
      if (!label) continue;
      std::string plain = label->PlainText();
      if (plain.empty()) continue;
      out.push_back({label->gameObject()->Path(), std::move(plain), Ref<Text>(label)});
    }
  return out;
}

Text* UIQueries::FindFrontmostTextContaining(std::string_view fragment) {
  auto texts = VisibleTexts();
  // The list runs back to front, so walking it in reverse meets the front-most match first.
  for (auto it = texts.rbegin(); it != texts.rend(); ++it)
    if (it->text.find(fragment) != std::string::npos) return it->label.get();
  return nullptr;
}

std::optional<Vector2> UIQueries::CenterOf(const GameObject& object) {
  auto* rt = dynamic_cast<RectTransform*>(object.transform());
  if (!rt) return std::nullopt;
  return rt->TransformPoint(rt->rect().center());
}

}  // namespace Platform
