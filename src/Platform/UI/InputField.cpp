/*
 * Holds the edited text and shows it through a text component. Focus follows the selection: a
 * click selects the object in the EventSystem, OnSelect sets focused_, and typed input is then
 * accepted. Submitting, deselecting or disabling all lead to EndEdit, which reports the text once
 * per focus.
 */
#include "Platform/UI/InputField.h"

#include "Platform/Core/GameObject.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Utf8.h"

namespace Platform {

REGISTER_TYPE(InputField) {
  type.Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Property(
          "characterLimit", [](const InputField& f) { return f.characterLimit(); },
          [](InputField& f, int v) { f.SetCharacterLimit(v); })
      .Property(
          "text", [](const InputField& f) { return f.text(); },
          [](InputField& f, std::string v) { f.SetText(std::move(v)); })
      .Field("onEndEdit", &InputField::onEndEdit)
      .Method("SetText", &InputField::SetText);
}

std::string InputField::Limit(std::string text) const {
  text = Utf8::Clean(text, false);
  // The limit counts in the cleaned text; 0 means no limit, and SetCharacterLimit turns negative
  // values into 0.
  if (characterLimit_ > 0) text = std::string(Utf8::Prefix(text, static_cast<size_t>(characterLimit_)));
  return text;
}

void InputField::SetText(std::string text) {
  text_ = Limit(std::move(text));
  Refresh();
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  text_ = Limit(text_);
  Refresh();
}

void InputField::Refresh() {
  if (Text* t = textComponent.get()) {
    // Turned off so that markup typed by the user appears as plain characters.
    t->SetRichText(false);
    t->SetText(text_);
  }
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::AppendText(const std::string& text) {
  if (!focused_ || !IsInteractable()) return;
  SetText(text_ + text);
}

void InputField::Backspace() {
  if (!focused_ || !IsInteractable() || text_.empty()) return;
  // Erases from the start of the last character, so one of several bytes goes as a whole.
  text_.erase(Utf8::PreviousBoundary(text_, text_.size()));
  Refresh();
}

void InputField::Submit() {
  if (!focused_) return;
  EndEdit();
  EventSystem& events = EventSystem::Get();
  // EndEdit has cleared the focus, so the deselect call this causes reports nothing more. A
  // callback may already have selected another object, which then stays selected.
  if (events.currentSelectedGameObject() == gameObject()) events.SetSelected(nullptr);
}

void InputField::EndEdit() {
  if (!focused_) return;
  focused_ = false;
  // Both lists get this copy, so a listener that calls SetText does not change what the second one
  // receives.
  std::string text = text_;
  endEdit.Invoke(text);
  onEndEdit.Invoke(Argument(text));
}

void InputField::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) EventSystem::Get().SetSelected(gameObject());
}

void InputField::OnSelect() {
  if (IsInteractable()) focused_ = true;
}

void InputField::OnDeselect() { EndEdit(); }

void InputField::OnEnable() {
  Selectable::OnEnable();
  Refresh();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  EndEdit();
}

}  // namespace Platform
