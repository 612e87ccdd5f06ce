/*
 * OnEnable and the registered message both run SetStringFromKey, which asks GameStrings for the
 * key's text and writes it into the label beside it. Setting a new key alone leaves the label as
 * it was until one of the two runs.
 */
#include "Text/LocalizableText.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/UI/Text.h"
#include "Text/GameStrings.h"

namespace Text {

REGISTER_TYPE(LocalizableText) {
  type.Property(
          "stringKey", [](const LocalizableText& t) { return t.StringKey(); },
          [](LocalizableText& t, std::string key) { t.SetStringKey(std::move(key)); })
      .Method("SetStringFromKey", &LocalizableText::SetStringFromKey);
}

void LocalizableText::OnEnable() { SetStringFromKey(); }

void LocalizableText::SetStringFromKey() {
  auto* label = GetComponent<Platform::Text>();
  if (!label) {
    Platform::Log::Error("LocalizableText on {0}: the object has no text label for key {1}", gameObject()->Path(),
                         stringKey_);
    return;
  }
  label->SetText(GameStrings::GetString(stringKey_));
}

}  // namespace Text
