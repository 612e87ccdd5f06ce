#pragma once
// One global input block of the story scene's UIManager, held by a step's
// routine. A routine that is stopped (its object deactivated or destroyed)
// destroys its frame, and with it this holder, so the block never outlives
// the step that took it.
#include "Platform/Core/Ref.h"
#include "Presentation/UIManager.h"

namespace Presentation {

class InputBlock {
 public:
  InputBlock() = default;
  ~InputBlock() { Release(); }
  InputBlock(const InputBlock&) = delete;
  InputBlock& operator=(const InputBlock&) = delete;

  // Adds one block (nothing without a UIManager); a second Take is ignored.
  void Take();
  // Removes the block taken, from the same UIManager; nothing when none is held.
  void Release();
  bool Held() const { return held_; }

 private:
  Platform::Ref<UIManager> ui_;
  bool held_ = false;
};

}  // namespace Presentation
