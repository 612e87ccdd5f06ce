/*
 * Awake compares the save record's language with the stored code, letter for letter, and switches
 * the object on or off; the code must be set before then.
 */
#include "Text/ObjectLanguageActivator.h"

#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"

namespace Text {

REGISTER_TYPE(ObjectLanguageActivator) {
  type.Property(
      "language", [](const ObjectLanguageActivator& a) { return a.language(); },
      [](ObjectLanguageActivator& a, std::string code) { a.SetLanguage(std::move(code)); });
}

void ObjectLanguageActivator::Awake() { gameObject()->SetActive(Persistence::SaveManager::GetLanguage() == language_); }

}  // namespace Text
