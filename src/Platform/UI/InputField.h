#pragma once
// A one-line text entry. Tapping it selects it in the EventSystem; while
// selected it takes the keyboard's text (the backend calls AppendText,
// Backspace and Submit through the EventSystem). Editing ends on Submit or
// when the selection moves away, and then onEndEdit runs with the text.
#include <string>

#include "Platform/Core/Event.h"
#include "Platform/Messages/EventList.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/Text.h"

namespace Platform {

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
  PLATFORM_OBJECT(InputField, Selectable)

 public:
  Ref<Text> textComponent;   // shows the text (rich text is turned off on it)
  Ref<Graphic> placeholder;  // shown while the text is empty
  // Scene callbacks; entries without an argument get the text.
  EventList onEndEdit;
  // Code listeners of the end of editing.
  Event<const std::string&> endEdit;

  const std::string& text() const { return text_; }
  // Cut to the character limit; control characters and broken UTF-8 are
  // dropped.
  void SetText(std::string text);
  int characterLimit() const { return characterLimit_; }
  // 0: no limit.
  void SetCharacterLimit(int limit);
  bool isFocused() const { return focused_; }

  // Keyboard input; ignored unless focused and interactable.
  void AppendText(const std::string& text);
  void Backspace();
  void Submit();

  void OnPointerClick(PointerEventData& data) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string Limit(std::string text) const;
  void Refresh();
  void EndEdit();

  std::string text_;
  int characterLimit_ = 0;
  bool focused_ = false;
};

}  // namespace Platform
