#pragma once
// Base of the widgets the player operates (buttons, sliders, input fields):
// the interactable flag and the state tint of a target graphic.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/Reflection/FieldCodec.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/PointerHandlers.h"

namespace Platform {

// Tints per state; the tint is colour x colorMultiplier, faded over
// fadeDuration seconds of real time.
struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.961f, 0.961f, 0.961f, 1};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
  bool operator==(const ColorBlock&) const = default;
  static void Describe(RecordBuilder<ColorBlock>& b);
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  PLATFORM_OBJECT(Selectable, Behaviour)

 public:
  // The graphic tinted by state; the graphic on the same object when unset.
  Ref<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& colors) { colors_ = colors; }

  // The own flag, and no enclosing canvas group forbids interaction.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Color TintFor(SelectionState state) const;
  void Transition(bool instant);

  bool interactable_ = true;
  ColorBlock colors_;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  SelectionState shownState_ = SelectionState::Normal;
  Color fadeFrom_, fadeTo_;
  float fadeTime_ = 0;
  bool fading_ = false;
};

}  // namespace Platform

REFLECT_ENUM(Platform::SelectionState, {"Normal", 0}, {"Highlighted", 1}, {"Pressed", 2}, {"Disabled", 3})
