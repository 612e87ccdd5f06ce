#pragma once
// One tile of the 2048 board: its value, its label, and the slides, merges
// and punches the board asks of it.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Text.h"

namespace Minigames {

class MG2048;

class NumberController : public Platform::Behaviour {
  PLATFORM_OBJECT(NumberController, Platform::Behaviour)

 public:
  int number = 2;

  // The label on the tile's own object, found on first use.
  Platform::Text* text();
  MG2048* mg2048() const { return mg2048_.get(); }
  void SetMG2048(MG2048* board);

  void Move(float time);
  void Scale(float time);
  // Doubles the start tile at once; this tile slides onto it and goes.
  void MoveDoubling(NumberController* startNumberController, float time);
  void Doubling();
  void Remove(Platform::Transform* parent);

  // Label shows the value in the value's colour.
  void ShowNumber();

 protected:
  void Awake() override;

 private:
  Platform::Ref<Platform::Text> text_;
  Platform::Ref<MG2048> mg2048_;
};

}  // namespace Minigames
