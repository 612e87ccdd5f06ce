#pragma once
// A rectangular grid of cells copied from a template cell; row i + 1 lies
// rowDelta from row i, column j + 1 columnDelta from column j.
#include <vector>

#include "Minigames/SquareCell.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"

namespace Minigames {

class SquareField : public Platform::Behaviour {
  PLATFORM_OBJECT(SquareField, Platform::Behaviour)

 public:
  Platform::Ref<SquareCell> squreCell;
  Platform::Vector2 basePosition;
  int rows = 10;
  Platform::Vector2 rowDelta{0, 0.1f};
  int columns = 10;
  Platform::Vector2 columnDelta{0.1f, 0};
  // rows x columns, row-major: cells[i][j].
  std::vector<std::vector<Platform::Ref<SquareCell>>> cells;

  const std::vector<std::vector<Platform::Ref<SquareCell>>>& GetCells();
  void Create();

 protected:
  void Start() override;
};

}  // namespace Minigames
