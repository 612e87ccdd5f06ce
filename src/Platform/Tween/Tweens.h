#pragma once
// Shortcut tweens of common properties, as free functions of the Tweens
// namespace: Tweens::DOFade(image, 0, 0.5f).OnComplete(...). Each tween is
// tied to the object passed in (killed silently when it is destroyed) and
// starts from the property's value when the tween starts. A null object is
// reported in the log and gives an empty handle.
#include <string>

#include "Platform/Core/Math.h"
#include "Platform/Tween/Sequence.h"
#include "Platform/Tween/TweenHandle.h"

namespace Platform {

class AudioSource;
class CanvasGroup;
class Graphic;
class RectTransform;
class Text;
class Transform;

namespace Tweens {

// Alpha of a graphic's colour (image, label): red, green and blue stay.
TweenHandle DOFade(Graphic* graphic, float endAlpha, float duration);
TweenHandle DOFade(CanvasGroup* group, float endAlpha, float duration);
// Volume of an audio source.
TweenHandle DOFade(AudioSource* source, float endVolume, float duration);
TweenHandle DOColor(Graphic* graphic, Color endColor, float duration);

TweenHandle DOLocalMove(Transform* transform, Vector3 endPosition, float duration);
// One axis; the other axes stay free for other tweens.
TweenHandle DOLocalMoveX(Transform* transform, float endX, float duration);
TweenHandle DOLocalMoveY(Transform* transform, float endY, float duration);
TweenHandle DOAnchorPos(RectTransform* transform, Vector2 endPosition, float duration);
TweenHandle DOAnchorPosX(RectTransform* transform, float endX, float duration);
TweenHandle DOAnchorPosY(RectTransform* transform, float endY, float duration);
TweenHandle DOScale(Transform* transform, Vector3 endScale, float duration);
TweenHandle DOScale(Transform* transform, float endScale, float duration);

// A straight move to `endPosition` with `numJumps` arcs of height
// `jumpPower` added to y; the arcs follow the eased progress, and the move
// ends exactly at `endPosition`. DOLocalJump moves the local position,
// DOJump the world position.
TweenHandle DOLocalJump(Transform* transform, Vector3 endPosition, float jumpPower, int numJumps, float duration);
TweenHandle DOJump(Transform* transform, Vector3 endPosition, float jumpPower, int numJumps, float duration);
// Swings the scale around its start value towards start + punch and back,
// `vibrato` swings in all, dying away linearly; `elasticity` (0..1) scales
// the swings to the other side. Ends exactly on the start scale. Linear
// ease by default (the decay is built in).
TweenHandle DOPunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Types `endText` into the label: at progress p it shows the first
// p x (visible characters) characters, rich-text tags kept whole and
// closed (when the label has rich text on; see TextTyping). The start text
// is replaced at once.
TweenHandle DOText(Text* text, std::string endText, float duration);

Sequence NewSequence();

}  // namespace Tweens
}  // namespace Platform
