/*
 * Runs two tweens of equal length from Start, one lifting the object by rise and one fading its
 * picture; the end of the lift destroys the object.
 */
#include "Minigames/BonusFly.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"

namespace Minigames {

REGISTER_TYPE(BonusFly) { type.Field("rise", &BonusFly::rise).Field("duration", &BonusFly::duration); }

void BonusFly::Start() {
  // The callback holds a Ref and tests it, since the object may be gone before the tween ends.
  Platform::Ref<Platform::GameObject> self(gameObject());
  Platform::Tweens::DOLocalMoveY(transform(), transform()->localPosition().y + rise, duration).OnComplete([self] {
    if (self) Platform::Destroy(self.get());
  });
  if (auto* image = gameObject()->GetComponentInChildren<Platform::Image>(true))
    Platform::Tweens::DOFade(image, 0, duration);
}

}  // namespace Minigames
