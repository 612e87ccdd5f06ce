#pragma once
// One cell of a SquareField, linked to its four neighbours.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"

namespace Minigames {

class SquareField;

class SquareCell : public Platform::Behaviour {
  PLATFORM_OBJECT(SquareCell, Platform::Behaviour)

 public:
  Platform::Ref<SquareCell> upNeighbour;
  Platform::Ref<SquareCell> downNeighbour;
  Platform::Ref<SquareCell> leftNeighbour;
  Platform::Ref<SquareCell> rightNeighbour;

  SquareField* Field() const;
  void SetField(SquareField* field);

  bool HasNeighbourCell(const SquareCell* cell) const;

 private:
  Platform::Ref<SquareField> field_;
};

}  // namespace Minigames
