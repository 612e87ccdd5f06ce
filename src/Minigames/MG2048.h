#pragma once
// The 2048 board: its 16 direct children are the cells in row-major order
// from the top-left; a tile (NumberController) is the child of its cell and
// a cell without a child is free. Moves slide every line toward one side,
// merging equal neighbours once per move; every move is followed by two new
// tiles, and a move with no free cell left is the loss.
#include <string>
#include <vector>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Subscription.h"
#include "Platform/UI/PointerHandlers.h"

namespace Minigames {

class NumberController;

class MG2048 : public Platform::Behaviour, public Platform::IBeginDragHandler, public Platform::IDragHandler {
  PLATFORM_OBJECT(MG2048, Platform::Behaviour)

 public:
  static constexpr int kSize = 4;
  static constexpr float kMoveTime = 0.2f;
  static constexpr float kAddDelay = 0.35f;
  // Smallest first-step movement, in pixels, that counts as a swipe.
  static constexpr float kDragThreshold = 5;

  Platform::Ref<NumberController> prefabNumberController;
  Platform::Ref<Platform::Transform> anchorNumberControllers;
  std::vector<Platform::Color> numberColors;
  int winsNumber = 2;

  // What the window hears: a merge made a new largest tile; no cell was free
  // for new tiles. The window subscribes while it is open.
  Platform::Event<int> stepReported;
  Platform::Event<> lossReported;

  void AddNumbers();
  void OnLeftClick();
  void OnRightClick();
  void OnUpClick();
  void OnDownClick();
  void OnBeginDrag(Platform::PointerEventData& data) override;
  void OnDrag(Platform::PointerEventData& data) override;
  void Reset();
  Platform::Color GetColor(int value) const;

  // The 16 values in cell order, 0 for a free cell (snapshot, autoplay).
  std::vector<int> Values() const;
  // The tile held by a cell, or null.
  NumberController* TileAt(int cell) const;

  // Delayed call.
  void Add();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void MoveLines(const int (&leads)[kSize], int step);
  NumberController* NewTile(int cell);
  void OnKey(const std::string& name);
  // Whether a pointer at the board's centre would reach it: nothing covers
  // it (the start or result panel, a window) and the UI takes input.
  bool TakesPointer() const;

  Platform::Subscription keys_;
};

}  // namespace Minigames
