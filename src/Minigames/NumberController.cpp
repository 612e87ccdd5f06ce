/*
 * Keeps a tile's value apart from what its label shows: number changes at once, and ShowNumber
 * brings text and colour up to date when the animation calls for it. Slides end at the parent's
 * origin, so the tile must already hang under its destination cell before Move or MoveDoubling is
 * called.
 */
#include "Minigames/NumberController.h"

#include <string>

#include "Minigames/MG2048.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Transform.h"
#include "Platform/Tween/Tweens.h"

namespace Minigames {

REGISTER_TYPE(NumberController) { type.Field("number", &NumberController::number); }

void NumberController::Awake() {
  if (auto* label = text()) label->SetText(std::to_string(number));
}

// The found label is cached. When there is none, the result is null and the next call searches
// again, so callers test it.
Platform::Text* NumberController::text() {
  if (!text_) {
    text_ = GetComponent<Platform::Text>();
    if (!text_) text_ = GetComponentInChildren<Platform::Text>(true);
  }
  return text_.get();
}

void NumberController::SetMG2048(MG2048* board) { mg2048_ = board; }

void NumberController::ShowNumber() {
  auto* label = text();
  if (!label) return;
  label->SetText(std::to_string(number));
  if (auto* board = mg2048()) {
    Platform::Color c = board->GetColor(number);
    // Keeps the label's own alpha, so recolouring does not undo a fade.
    c.a = label->color().a;
    label->SetColor(c);
  }
}

void NumberController::Scale(float time) {
  Platform::Tweens::DOPunchScale(transform(), {1.3f, 1.3f, 1.3f}, time, 10, 1);
  ShowNumber();
}

void NumberController::Move(float time) { Platform::Tweens::DOLocalMove(transform(), {0, 0, 0}, time); }

void NumberController::MoveDoubling(NumberController* startNumberController, float time) {
  Platform::Ref<NumberController> start(startNumberController);
  // Two tiles of 2 make the start tile 4 here, while its label still reads 2 until the slide ends.
  if (start) start->number *= 2;
  Platform::Ref<NumberController> self(this);
  // Either tile may be gone when the slide ends, so each is tested separately.
  Platform::Tweens::DOLocalMove(transform(), {0, 0, 0}, time).OnComplete([self, start] {
    if (start) start->ShowNumber();
    if (!self) return;
    // Off the cell at once, so the cell counts as holding only the survivor.
    self->transform()->SetParent(nullptr, true);
    Platform::Destroy(self->gameObject());
  });
}

void NumberController::Doubling() {
  number *= 2;
  ShowNumber();
}

// The new parent frees the cell at once, while the tile fades for 0.2 s before it is destroyed.
void NumberController::Remove(Platform::Transform* parent) {
  transform()->SetParent(parent, true);
  Platform::Ref<NumberController> self(this);
  if (auto* label = text()) {
    Platform::Tweens::DOFade(label, 0, 0.2f).OnComplete([self] {
      if (self) Platform::Destroy(self->gameObject());
    });
  } else {
    Platform::Destroy(gameObject());
  }
}

}  // namespace Minigames
