#pragma once
// The backlog: the lines of the current chapter the player has read, the
// messenger's included, oldest at the top, opened from the story's bottom
// bar. The record keeps the lines as keys (SaveData::backlog), so the window
// shows them in the language the game shows now, also after a restart.
// Opening it fills the list and scrolls to the newest line; a drag scrolls.
#include <string>
#include <vector>

#include "Platform/Core/RectTransform.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Windows/Window.h"

namespace Windows {

class BacklogWindow : public Window {
  PLATFORM_OBJECT(BacklogWindow, Window)

 public:
  static constexpr const char* emptyKey = "BACKLOG_EMPTY";
  static constexpr float lineSpacing = 14.0f;

  // The scrolled list (a VerticalLayoutGroup with a ContentSizeFitter).
  Platform::Ref<Platform::RectTransform> content;
  // An inactive label copied for each line.
  Platform::Ref<Platform::Text> lineTemplate;
  Platform::Ref<Platform::ScrollRect> scroll;
  // Shown while the chapter has no line yet.
  Platform::Ref<Platform::Text> emptyText;

  struct Line {
    std::string speaker;  // the shown name, "" for narration and system lines
    std::string text;
  };
  // The record's backlog in the current language.
  static std::vector<Line> Lines();

  void Open() override;
  // The labels shown now, top to bottom.
  std::vector<Platform::Text*> Shown() const;

 protected:
  void LateUpdate() override;

 private:
  void Fill();

  // Scroll to the newest line once the list has its size.
  bool scrollToEnd_ = false;
};

}  // namespace Windows
