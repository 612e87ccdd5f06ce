/*
 * Manages a row of marks held as child objects, with no separate list: counting and indexing go
 * through the live children, and a mark's fill state is the active flag of its centre. InitContent
 * rebuilds the row and must come before SetWin, which ignores indexes that have no mark.
 */
#include "Minigames/WinsIndicator.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Data/DataLoader.h"

namespace Minigames {

REGISTER_TYPE(WinsIndicator) {
  type.Field("winsIndicatorPrefab", &WinsIndicator::winsIndicatorPrefab)
      .Field("spacing", &WinsIndicator::spacing)
      .Method("ResetWin", &WinsIndicator::ResetWin)
      .Method("Reset", &WinsIndicator::Reset);
}

namespace {

// The centre of a mark: its first child.
Platform::GameObject* Centre(Platform::GameObject* mark) { return mark ? mark->GetChild(0) : nullptr; }

}  // namespace

Platform::GameObject* WinsIndicator::Mark(int index) const {
  int i = 0;
  for (const auto& child : gameObject()->Children()) {
    // Marks being destroyed can still be listed as children; counting them would shift the indexes
    // right after InitContent rebuilds the row.
    if (child->IsDestroying()) continue;
    if (i++ == index) return child.get();
  }
  return nullptr;
}

int WinsIndicator::Count() const {
  int n = 0;
  for (const auto& child : gameObject()->Children())
    if (!child->IsDestroying()) ++n;
  return n;
}

bool WinsIndicator::IsFilled(int index) const {
  auto* centre = Centre(Mark(index));
  return centre && centre->activeSelf();
}

void WinsIndicator::Reset() {
  for (const auto& child : gameObject()->Children()) Platform::Destroy(child.get());
}

void WinsIndicator::InitContent(int count) {
  Reset();
  if (!winsIndicatorPrefab) {
    if (count > 0)
      Platform::Log::Error("WinsIndicator on {0}: field \"winsIndicatorPrefab\" names no template; no marks are shown",
                           gameObject()->Path());
    return;
  }
  for (int i = 0; i < count; ++i)
    if (auto* mark = Platform::Instantiate(*winsIndicatorPrefab.get(), transform())) {
      if (auto* centre = Centre(mark)) centre->SetActive(false);
      // Offsets are centred on 0: with a spacing of 72, three marks stand at -72, 0 and 72, and
      // two at -36 and 36.
      if (auto* rect = mark->GetComponent<Platform::RectTransform>())
        rect->SetAnchoredPosition({(static_cast<float>(i) - static_cast<float>(count - 1) / 2) * spacing, 0});
    }
}

void WinsIndicator::SetWin(int index, bool value) {
  const int count = Count();
  if (index < 0 || index >= count) return;
  if (auto* centre = Centre(Mark(index))) centre->SetActive(value);
  // Depends on the index alone; the other marks are not checked.
  if (index == count - 1 && onLevelComplete) onLevelComplete();
}

// Clears the centres directly instead of through SetWin, so onLevelComplete is not called.
void WinsIndicator::ResetWin() {
  const int count = Count();
  for (int i = 0; i < count; ++i)
    if (auto* centre = Centre(Mark(i))) centre->SetActive(false);
}

}  // namespace Minigames
