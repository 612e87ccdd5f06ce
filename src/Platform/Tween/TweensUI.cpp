// Shortcuts on UI graphics, canvas groups and labels.
#include <memory>

#include "Platform/Core/Log.h"
#include "Platform/Tween/TextTyping.h"
#include "Platform/Tween/TweenManager.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Text.h"

namespace Platform::Tweens {

namespace {
// The shortcuts below call this before they build their lambdas, so those lambdas dereference the
// object without a test of their own. A null object gives one error line naming the shortcut and
// an empty handle, and no tween is added.
bool Check(const void* object, const char* what) {
  if (object) return true;
  Log::Error("Tween {0}: the object is missing; nothing is tweened", what);
  return false;
}
}  // namespace

TweenHandle DOFade(Graphic* graphic, float endAlpha, float duration) {
  if (!Check(graphic, "DOFade")) return {};
  Ref<Graphic> g(graphic);
  // The setter reads the current colour again on each step and replaces only its alpha, so red,
  // green and blue may change while the fade runs.
  return TweenManager::Get().To<float>(
      graphic, [g] { return g->color().a; }, [g](float a) { g->SetColor(g->color().WithAlpha(a)); }, endAlpha,
      duration);
}

TweenHandle DOFade(CanvasGroup* group, float endAlpha, float duration) {
  if (!Check(group, "DOFade")) return {};
  Ref<CanvasGroup> g(group);
  // SetAlpha clamps to 0..1, so with linear easing a fade from 0 to 1.5 is already opaque two
  // thirds of the way through.
  return TweenManager::Get().To<float>(
      group, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, endAlpha, duration);
}

TweenHandle DOColor(Graphic* graphic, Color endColor, float duration) {
  if (!Check(graphic, "DOColor")) return {};
  Ref<Graphic> g(graphic);
  // This writes alpha along with the colour, so a DOFade running on the same graphic competes for
  // that channel.
  return TweenManager::Get().To<Color>(
      graphic, [g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, endColor, duration);
}

TweenHandle DOText(Text* text, std::string endText, float duration) {
  if (!Check(text, "DOText")) return {};
  Ref<Text> label(text);
  // Parsed once; every frame only cuts a prefix.
  auto typing = std::make_shared<const TextTyping>(endText, text->richText());
  // The start and end arguments are ignored: typing begins from nothing, whatever the label
  // showed. At 1 it returns the full text, the exact final value ValueTween requires of a shape.
  auto shape = [typing](const std::string&, const std::string&, float e) {
    if (e >= 1) return typing->text();
    // The small addition absorbs float error before the cast truncates: a product of 2.99999 would
    // otherwise show 2 characters instead of 3.
    return typing->Prefix(static_cast<int>(e * static_cast<float>(typing->VisibleCount()) + 1e-4f));
  };
  auto setter = [label](std::string value) {
    if (label->text() != value) label->SetText(std::move(value));  // unchanged text keeps its layout cache
  };
  // endText is moved only here, after typing has been built from it; moving it earlier would leave
  // nothing to parse.
  return TweenManager::Get().Add(std::make_shared<ValueTween<std::string>>(
      text, [label] { return label->text(); }, setter, std::move(endText), duration, shape));
}

}  // namespace Platform::Tweens
