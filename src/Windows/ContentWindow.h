#pragma once
// The chapter list: one row per chapter whose description the character's
// strings hold ("C1_DESCRIPTION", "C2_DESCRIPTION", ... up to the first
// missing one), built once; each time it opens, the rows of the chapters
// before the current one show their completed mark.
#include <string>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Windows/ContentWindowChapter.h"
#include "Windows/Window.h"

namespace Windows {

class ContentWindow : public Window {
  PLATFORM_OBJECT(ContentWindow, Window)

 public:
  static constexpr const char* PREFIX_KEY = "C";
  static constexpr const char* DESCRIPTION_KEY = "_DESCRIPTION";
  static constexpr const char* TITLE_KEY = "_TITLE_1";

  Platform::Ref<Platform::Transform> content;
  // One row; kept inactive in the scene.
  Platform::Ref<ContentWindowChapter> contentWindowTemplate;

  // The rows built, in order.
  std::vector<ContentWindowChapter*> Rows() const;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Build();
  bool built_ = false;
};

}  // namespace Windows
