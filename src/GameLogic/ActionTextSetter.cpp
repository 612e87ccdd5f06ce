/*
 * Looks up a string by its key and writes it to a label, all within one call.
 */
#include "GameLogic/ActionTextSetter.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Text/GameStrings.h"

namespace GameLogic {

REGISTER_TYPE(ActionTextSetter) {
  type.Field("descriptionKey", &ActionTextSetter::descriptionKey)
      .Field("descriptionText", &ActionTextSetter::descriptionText);
}

void ActionTextSetter::Execute() {
  StartExecution();
  // A missing label is only reported; CompleteExecution() runs on both paths, so the step never
  // holds the story.
  if (descriptionText)
    descriptionText->SetText(::Text::GameStrings::GetString(descriptionKey));
  else
    Platform::Log::Error("ActionTextSetter at {0}: descriptionText is not set; {1} is not shown", gameObject()->Path(),
                         descriptionKey);
  CompleteExecution();
}

}  // namespace GameLogic
