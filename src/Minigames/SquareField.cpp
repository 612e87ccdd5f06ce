/*
 * Builds a grid of cells from a template in two passes. Create first instantiates and places every
 * cell it can, then links each one to its neighbours. The cells table is what both passes and
 * GetCells share, indexed by row and then column.
 */
#include "Minigames/SquareField.h"

#include <string>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Transform.h"
#include "Platform/Data/DataLoader.h"

namespace Minigames {

REGISTER_TYPE(SquareField) {
  type.Field("squreCell", &SquareField::squreCell)
      .Field("basePosition", &SquareField::basePosition)
      .Field("rows", &SquareField::rows)
      .Field("rowDelta", &SquareField::rowDelta)
      .Field("columns", &SquareField::columns)
      .Field("columnDelta", &SquareField::columnDelta)
      .Method("Create", &SquareField::Create);
}

void SquareField::Start() { Create(); }

const std::vector<std::vector<Platform::Ref<SquareCell>>>& SquareField::GetCells() {
  if (cells.empty()) Create();
  return cells;
}

void SquareField::Create() {
  SquareCell* source = squreCell.get();
  if (!source) {
    Platform::Log::Error("SquareField at {0}: no cell template (squreCell)", gameObject()->Path());
    return;
  }
  // Negative dimensions are clamped to 0 for the table; the loops below then simply do not run.
  cells.assign(static_cast<size_t>(std::max(rows, 0)),
               std::vector<Platform::Ref<SquareCell>>(static_cast<size_t>(std::max(columns, 0))));
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      SquareCell* cell = Platform::Instantiate(*source, nullptr, false);
      // The slot stays empty when a copy fails, and the linking pass skips it.
      if (!cell) continue;
      Platform::Transform* t = cell->transform();
      // With the default deltas and a zero base, row 2 and column 3 land at (0.3, 0.2).
      const Platform::Vector2 p = basePosition + rowDelta * static_cast<float>(i) + columnDelta * static_cast<float>(j);
      t->SetLocalRotation(0);
      t->SetPosition({p.x, p.y, t->position().z});
      // Not keeping its world placement: the position is relative to the field.
      t->SetParent(transform(), false);
      cell->SetField(this);
      cell->gameObject()->SetActive(true);
      cell->gameObject()->SetName("cell_" + std::to_string(i) + std::to_string(j));
      cells[static_cast<size_t>(i)][static_cast<size_t>(j)] = cell;
    }
  }
  // A separate pass, because the links to row i + 1 and column j + 1 need cells that do not exist
  // yet while the first one runs.
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      SquareCell* cell = cells[static_cast<size_t>(i)][static_cast<size_t>(j)].get();
      if (!cell) continue;
      auto at = [this](int r, int c) { return cells[static_cast<size_t>(r)][static_cast<size_t>(c)]; };
      // Up means the next higher row index. Border cells keep an empty link on their outer side.
      if (i < rows - 1) cell->upNeighbour = at(i + 1, j);
      if (i > 0) cell->downNeighbour = at(i - 1, j);
      if (j > 0) cell->leftNeighbour = at(i, j - 1);
      if (j < columns - 1) cell->rightNeighbour = at(i, j + 1);
    }
  }
}

}  // namespace Minigames
