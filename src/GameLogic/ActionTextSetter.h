#pragma once
// Sets the label `descriptionText` to the string of key `descriptionKey`.
#include <string>

#include "GameLogic/Action.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Text.h"

namespace GameLogic {

class ActionTextSetter : public Action {
  PLATFORM_OBJECT(ActionTextSetter, Action)

 public:
  std::string descriptionKey;
  Platform::Ref<Platform::Text> descriptionText;

  void Execute() override;
};

}  // namespace GameLogic
