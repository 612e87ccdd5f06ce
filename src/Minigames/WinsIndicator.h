#pragma once
// The row of win marks: one child per right answer needed (or per tile
// value on the way to the 2048 goal), filled as they are earned. A mark is a
// copy of winsIndicatorPrefab: its own image is the outline, and its first
// child's image the centre, shown only while the mark is filled.
#include <functional>

#include "Platform/Core/Behaviour.h"
#include "Platform/Data/Template.h"
#include "Platform/Resources/AssetRef.h"

namespace Minigames {

class WinsIndicator : public Platform::Behaviour {
  PLATFORM_OBJECT(WinsIndicator, Platform::Behaviour)

 public:
  Platform::AssetRef<Platform::Template> winsIndicatorPrefab;
  // The marks stand in one centred row, this far apart (reference pixels).
  float spacing = 72;
  // Called when the last mark is set, filled or cleared.
  std::function<void()> onLevelComplete;

  void InitContent(int count);
  void SetWin(int index, bool value);
  void ResetWin();
  void Reset();

  int Count() const;
  bool IsFilled(int index) const;

 private:
  Platform::GameObject* Mark(int index) const;
};

}  // namespace Minigames
