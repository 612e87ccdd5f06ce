#pragma once
// One row of the chapter list: the chapter's title and description, and a
// completed mark shown for the chapters before the one the record is in.
#include <string>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Text.h"

namespace Windows {

class ContentWindowChapter : public Platform::Behaviour {
  PLATFORM_OBJECT(ContentWindowChapter, Platform::Behaviour)

 public:
  Platform::Ref<Platform::Text> headerText;
  Platform::Ref<Platform::Text> descriptionText;
  Platform::Ref<Platform::Text> completedText;
  int index = 0;  // the chapter number, from 1

  void Init(int chapterIndex, const std::string& title, const std::string& description);
  void UpdateContent();
  // Bound in the scene: closes every window.
  void CloseWindow();
  bool IsCompleted() const;
};

}  // namespace Windows
