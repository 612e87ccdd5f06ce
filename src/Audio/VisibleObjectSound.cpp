/*
 * Checks once per frame whether the object is on screen and turns each change into the start or
 * stop of a pooled sound. LateUpdate compares the result of IsOnScreen with visible_ and calls the
 * matching handler, while OnDisable ends the sound when the per-frame check no longer runs. A
 * player is borrowed in OnBecameVisible and given up in OnBecameInvisible.
 */
#include "Audio/VisibleObjectSound.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/Rendering/SpriteRenderer.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Graphic.h"
#include "Pools/ResourcePool.h"
#include "Pools/ResourcePools.h"

namespace Audio {

namespace {
bool Overlaps(const Platform::Rect& a, const Platform::Rect& b) {
  // The comparisons are strict, so rectangles that only share an edge do not overlap: x 0 with
  // width 10 against x 10 fails on 10 < 10.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
}  // namespace

REGISTER_TYPE(VisibleObjectSound) {
  type.Field("clip", &VisibleObjectSound::clip)
      .Field("volumeUpDuration", &VisibleObjectSound::volumeUpDuration)
      .Field("volumeDownDuration", &VisibleObjectSound::volumeDownDuration);
}

bool VisibleObjectSound::IsOnScreen() const {
  if (!gameObject()->activeInHierarchy()) return false;
  // A sprite decides alone: if the object has one, a graphic on it is not looked at. Without a
  // main camera a sprite counts as off screen.
  if (const auto* sprite = GetComponent<Platform::SpriteRenderer>()) {
    const Platform::Camera* camera = Platform::Camera::main();
    return sprite->enabled() && sprite->sprite() && camera && Overlaps(sprite->bounds(), camera->ViewRect());
  }
  if (const auto* graphic = GetComponent<Platform::Graphic>()) {
    if (!graphic->enabled()) return false;
    const Platform::RectTransform* rect = graphic->rectTransform();
    const Platform::Canvas* canvas = graphic->canvas();
    if (!rect || !canvas) return false;
    const Platform::Canvas* root = canvas->rootCanvas();
    // Only on an overlay canvas is the position tested; in the other render modes an enabled
    // graphic counts as on screen wherever it is.
    if (!root || root->renderMode() != Platform::RenderMode::ScreenSpaceOverlay) return true;
    const Platform::Vector2 size = root->size();
    // On a root canvas of 1920 by 1080, a graphic whose left edge is at x = 1920 is off screen.
    return Overlaps(rect->WorldRect(), {0, 0, size.x, size.y});
  }
  return true;
}

void VisibleObjectSound::LateUpdate() {
  const bool now = IsOnScreen();
  if (now == visible_) return;
  // Stored before the handler runs, so a missing pool is logged once per appearance and not tried
  // again each frame.
  visible_ = now;
  if (now)
    OnBecameVisible();
  else
    OnBecameInvisible();
}

void VisibleObjectSound::OnDisable() {
  if (!visible_) return;
  // Cleared so that an object enabled again while on screen counts as a change and starts its
  // sound anew.
  visible_ = false;
  OnBecameInvisible();
}

void VisibleObjectSound::OnBecameVisible() {
  if (!soundPlayer) {
    Pools::ResourcePools* pools = Pools::ResourcePools::Instance();
    Pools::ResourcePool* pool = pools ? pools->GetPool(soundPlayersPool) : nullptr;
    if (!pool) {
      Platform::Log::Error("VisibleObjectSound on {0}: no pool {1} in the loaded scenes; {2} is not played",
                           gameObject()->Path(), soundPlayersPool, clip.name());
      return;
    }
    soundPlayer = pool->Get<PooledSoundPlayer>();
    if (!soundPlayer) {
      Platform::Log::Error("VisibleObjectSound on {0}: pool {1} does not hand out sound players", gameObject()->Path(),
                           pool->gameObject()->Path());
      return;
    }
  }
  soundPlayer->Play(clip.shared(), volumeUpDuration);
}

void VisibleObjectSound::OnBecameInvisible() {
  if (PooledSoundPlayer* player = soundPlayer.get()) {
    player->Stop(volumeDownDuration, true);
    // Dropped at once, while the fade may still run: the player returns to the pool by itself, and
    // the next appearance must not reuse it.
    soundPlayer = nullptr;
  }
}

}  // namespace Audio
