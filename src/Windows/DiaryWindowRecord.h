#pragma once
// One row of the diary: a header and a description.
#include <string>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Text.h"

namespace Windows {

class DiaryWindowRecord : public Platform::Behaviour {
  PLATFORM_OBJECT(DiaryWindowRecord, Platform::Behaviour)

 public:
  Platform::Ref<Platform::Text> headerText;
  Platform::Ref<Platform::Text> descriptionText;

  void Init(const std::string& header, const std::string& description);
};

}  // namespace Windows
