/*
 * On Start, looks up the stored key once through GameStrings and writes the result into the label
 * on the same object; without a label it logs an error and stops.
 */
#include "Text/InitText.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/UI/Text.h"
#include "Text/GameStrings.h"

namespace Text {

REGISTER_TYPE(InitText) {
  type.Property(
      "ID", [](const InitText& t) { return t.ID(); }, [](InitText& t, std::string key) { t.SetID(std::move(key)); });
}

void InitText::Start() {
  auto* label = GetComponent<Platform::Text>();
  if (!label) {
    Platform::Log::Error("InitText on {0}: the object has no text label for key {1}", gameObject()->Path(), ID_);
    return;
  }
  label->SetText(GameStrings::GetString(ID_));
}

}  // namespace Text
