/*
 * Derives a visual state from the interactable flags and two pointer flags, and shows it as a tint
 * on targetGraphic. The pointer handlers change their flag and call Transition, which either sets
 * the tint at once or starts a fade that Update carries on. shownState_ holds the state last
 * applied, which lets Update notice changes that arrive without an event.
 */
#include "Platform/UI/Selectable.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Time/Time.h"
#include "Platform/UI/CanvasGroup.h"

namespace Platform {

void ColorBlock::Describe(RecordBuilder<ColorBlock>& b) {
  b.Field("normalColor", &ColorBlock::normalColor)
      .Field("highlightedColor", &ColorBlock::highlightedColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("disabledColor", &ColorBlock::disabledColor)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier)
      .Field("fadeDuration", &ColorBlock::fadeDuration);
}

REGISTER_TYPE(Selectable) {
  type.Property(
          "interactable", [](const Selectable& s) { return s.interactable(); },
          [](Selectable& s, bool v) { s.SetInteractable(v); })
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Property(
          "colors", [](const Selectable& s) { return s.colors(); }, [](Selectable& s, ColorBlock c) { s.SetColors(c); })
      .Method("SetInteractable", &Selectable::SetInteractable);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::GroupsAllowInteraction(gameObject()); }

SelectionState Selectable::currentSelectionState() const {
  // The order sets the priority: Disabled hides any pointer state. Pressed needs the pointer
  // inside as well, so sliding off while holding shows Normal and sliding back shows Pressed
  // again.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
  // A press made while disabled isn't remembered; becoming interactable under the held pointer
  // gives Highlighted, not Pressed.
  if (IsInteractable()) pointerDown_ = true;
  Transition(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  Transition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  Transition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  Transition(false);
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() { Transition(true); }

void Selectable::OnDisable() {
  // Cleared here so that a press or hover from before doesn't show up on the next enable.
  pointerInside_ = false;
  pointerDown_ = false;
  fading_ = false;
  if (Graphic* g = targetGraphic.get()) g->SetTint(TintFor(SelectionState::Normal));
  shownState_ = SelectionState::Normal;
}

Color Selectable::TintFor(SelectionState state) const {
  Color c;
  switch (state) {
    case SelectionState::Normal:
      c = colors_.normalColor;
      break;
    case SelectionState::Highlighted:
      c = colors_.highlightedColor;
      break;
    case SelectionState::Pressed:
      c = colors_.pressedColor;
      break;
    case SelectionState::Disabled:
      c = colors_.disabledColor;
      break;
  }
  float m = colors_.colorMultiplier;
  return {c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::Transition(bool instant) {
  SelectionState state = currentSelectionState();
  Graphic* g = targetGraphic.get();
  if (!g) {
    // Recorded even with nothing to tint, or Update would see a difference every frame.
    shownState_ = state;
    return;
  }
  // An instant transition skips this test, so enabling applies the tint even when the state is
  // unchanged.
  if (!instant && state == shownState_) return;
  shownState_ = state;
  Color target = TintFor(state);
  if (instant || colors_.fadeDuration <= 0) {
    fading_ = false;
    g->SetTint(target);
    return;
  }
  // Starts from the tint now on the graphic, so a fade interrupted halfway turns without a jump.
  fadeFrom_ = g->tint();
  fadeTo_ = target;
  fadeTime_ = 0;
  fading_ = true;
}

void Selectable::Update() {
  // Interactable flags of groups above can change at any time.
  if (currentSelectionState() != shownState_) Transition(false);
  if (!fading_) return;
  Graphic* g = targetGraphic.get();
  if (!g) {
    fading_ = false;
    return;
  }
  // Unscaled time keeps fades running while the game's time scale is zero. With a duration of 0.1,
  // a frame of 0.05 brings t to 0.5.
  fadeTime_ += Time::unscaledDeltaTime();
  float t = Mathf::Clamp01(fadeTime_ / colors_.fadeDuration);
  g->SetTint(Color::Lerp(fadeFrom_, fadeTo_, t));
  if (t >= 1) fading_ = false;
}

}  // namespace Platform
