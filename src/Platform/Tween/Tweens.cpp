// Shortcuts on transforms (core only); the UI and audio ones live in
// TweensUI.cpp and TweensAudio.cpp.
#include "Platform/Tween/Tweens.h"

#include <cmath>

#include "Platform/Core/Log.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Core/Transform.h"
#include "Platform/Tween/TweenManager.h"

namespace Platform::Tweens {

namespace {
// Returns false after logging `what`, the shortcut's name, so the caller can hand back an empty
// handle before touching the object.
bool Check(const void* object, const char* what) {
  if (object) return true;
  Log::Error("Tween {0}: the object is missing; nothing is tweened", what);
  return false;
}

// Height of arc number floor(u) at u: 0 at whole numbers, 1 half-way.
float Arcs(float u) {
  // At u = 1.25 the fraction is 0.25 and the height 4 x 0.25 x 0.75 = 0.75.
  float f = u - std::floor(u);
  return 4 * f * (1 - f);
}

// Lays the arcs over a straight line. With jumpPower 2 and 2 jumps, e = 0.25 is the top of the
// first arc, 2 above the line, and e = 0.5 touches the line again. Fewer than one jump counts as
// one.
ValueTween<Vector3>::Shape JumpShape(float jumpPower, int numJumps) {
  const float jumps = static_cast<float>(numJumps < 1 ? 1 : numJumps);
  return [jumpPower, jumps](const Vector3& start, const Vector3& end, float e) {
    // Gives the end point itself, free of rounding from the arc; an ease that goes past 1 is held
    // there too.
    if (e >= 1) return end;
    Vector3 v = TweenLerp(start, end, e);
    v.y += jumpPower * Arcs(e * jumps);
    return v;
  };
}
}  // namespace

TweenHandle DOLocalMove(Transform* transform, Vector3 endPosition, float duration) {
  if (!Check(transform, "DOLocalMove")) return {};
  // The lambdas outlive this call, so they hold a Ref instead of the raw pointer. The tween checks
  // its target before each update, so they are not called once the object is gone. The other
  // shortcuts here follow the same pattern.
  Ref<Transform> t(transform);
  return TweenManager::Get().To<Vector3>(
      transform, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, endPosition, duration);
}

TweenHandle DOLocalMoveX(Transform* transform, float endX, float duration) {
  if (!Check(transform, "DOLocalMoveX")) return {};
  Ref<Transform> t(transform);
  return TweenManager::Get().To<float>(
      transform, [t] { return t->localPosition().x; },
      [t](float x) {
        // Read afresh on each update, so changes made to y and z in the meantime survive.
        Vector3 p = t->localPosition();
        p.x = x;
        t->SetLocalPosition(p);
      },
      endX, duration);
}

TweenHandle DOLocalMoveY(Transform* transform, float endY, float duration) {
  if (!Check(transform, "DOLocalMoveY")) return {};
  Ref<Transform> t(transform);
  return TweenManager::Get().To<float>(
      transform, [t] { return t->localPosition().y; },
      [t](float y) {
        // Only y is replaced, which lets this run beside DOLocalMoveX on the same transform.
        Vector3 p = t->localPosition();
        p.y = y;
        t->SetLocalPosition(p);
      },
      endY, duration);
}

TweenHandle DOAnchorPos(RectTransform* transform, Vector2 endPosition, float duration) {
  if (!Check(transform, "DOAnchorPos")) return {};
  Ref<RectTransform> t(transform);
  return TweenManager::Get().To<Vector2>(
      transform, [t] { return t->anchoredPosition(); }, [t](Vector2 v) { t->SetAnchoredPosition(v); }, endPosition,
      duration);
}

TweenHandle DOAnchorPosX(RectTransform* transform, float endX, float duration) {
  if (!Check(transform, "DOAnchorPosX")) return {};
  Ref<RectTransform> t(transform);
  return TweenManager::Get().To<float>(
      transform, [t] { return t->anchoredPosition().x; },
      [t](float x) {
        // The current y is passed back unchanged, so DOAnchorPosY can run at the same time.
        t->SetAnchoredPosition({x, t->anchoredPosition().y});
      },
      endX, duration);
}

TweenHandle DOAnchorPosY(RectTransform* transform, float endY, float duration) {
  if (!Check(transform, "DOAnchorPosY")) return {};
  Ref<RectTransform> t(transform);
  return TweenManager::Get().To<float>(
      transform, [t] { return t->anchoredPosition().y; },
      [t](float y) {
        t->SetAnchoredPosition({t->anchoredPosition().x, y});
      },
      endY, duration);
}

TweenHandle DOScale(Transform* transform, Vector3 endScale, float duration) {
  if (!Check(transform, "DOScale")) return {};
  Ref<Transform> t(transform);
  return TweenManager::Get().To<Vector3>(
      transform, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, endScale, duration);
}

// Uniform scale; the null check is left to the vector overload.
TweenHandle DOScale(Transform* transform, float endScale, float duration) {
  return DOScale(transform, Vector3(endScale, endScale, endScale), duration);
}

TweenHandle DOLocalJump(Transform* transform, Vector3 endPosition, float jumpPower, int numJumps, float duration) {
  if (!Check(transform, "DOLocalJump")) return {};
  Ref<Transform> t(transform);
  // Built by hand and passed to Add, since To() takes no shape.
  return TweenManager::Get().Add(std::make_shared<ValueTween<Vector3>>(
      transform, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, endPosition, duration,
      JumpShape(jumpPower, numJumps)));
}

// Same arcs as DOLocalJump, but read and written in world space, so the end point does not follow
// a moving parent.
TweenHandle DOJump(Transform* transform, Vector3 endPosition, float jumpPower, int numJumps, float duration) {
  if (!Check(transform, "DOJump")) return {};
  Ref<Transform> t(transform);
  return TweenManager::Get().Add(std::make_shared<ValueTween<Vector3>>(
      transform, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, endPosition, duration,
      JumpShape(jumpPower, numJumps)));
}

TweenHandle DOPunchScale(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
  if (!Check(transform, "DOPunchScale")) return {};
  constexpr float kPi = 3.14159265358979323846f;
  // Each swing is one half wave of the sine, and swings alternate sides; values below 1 count as
  // one swing.
  const float swings = static_cast<float>(vibrato < 1 ? 1 : vibrato);
  const float back = Mathf::Clamp01(elasticity);
  Ref<Transform> t(transform);
  auto shape = [punch, swings, back](const Vector3& start, const Vector3&, float e) {
    // Returns the start scale itself, so no rounding is left behind when the punch ends.
    if (e >= 1) return start;
    // With 10 swings, e = 0.05 gives sine 1 and decay 0.95, so a punch of 0.2 adds 0.19. At e =
    // 0.15 the sine is -1 and the swing goes the other way, scaled by `back` and 0.85.
    float wave = std::sin(kPi * swings * e);
    // Elasticity 0 flattens these swings, so the scale rests at its start value during them.
    if (wave < 0) wave *= back;
    return start + punch * (wave * (1 - e));
  };
  // The empty vector only fills the end value's place; the shape ignores it.
  auto tween = std::make_shared<ValueTween<Vector3>>(
      transform, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, Vector3{}, duration, shape);
  // Replaces the OutQuad default, which would bunch the swings at the beginning; the caller can
  // still set another ease on the handle.
  tween->SetEase(Ease::Linear);
  return TweenManager::Get().Add(std::move(tween));
}

Sequence NewSequence() { return TweenManager::Get().NewSequence(); }

}  // namespace Platform::Tweens
