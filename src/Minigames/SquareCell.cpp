/*
 * Holds a grid cell's links to its owning field and its neighbours; SquareField fills them in.
 */
#include "Minigames/SquareCell.h"

#include "Minigames/SquareField.h"

namespace Minigames {

REGISTER_TYPE(SquareCell) {
  type.Field("upNeighbour", &SquareCell::upNeighbour)
      .Field("downNeighbour", &SquareCell::downNeighbour)
      .Field("leftNeighbour", &SquareCell::leftNeighbour)
      .Field("rightNeighbour", &SquareCell::rightNeighbour);
}

SquareField* SquareCell::Field() const { return field_.get(); }
void SquareCell::SetField(SquareField* field) { field_ = field; }

bool SquareCell::HasNeighbourCell(const SquareCell* cell) const {
  // Needed because border cells have empty links, which would otherwise compare equal to a null
  // argument.
  if (!cell) return false;
  return upNeighbour.get() == cell || downNeighbour.get() == cell || leftNeighbour.get() == cell ||
         rightNeighbour.get() == cell;
}

}  // namespace Minigames
