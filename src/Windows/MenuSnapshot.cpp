// The automation snapshot's "menu": the main menu's character buttons with
// their labels and progress lines, the chapter list's rows, and the windows
// open; null when neither a main menu nor a chapter list is loaded. And
// "chapterOpen": the window between chapters while it is open.
#include "Platform/Automation/Snapshot.h"
#include "Platform/Core/GameObject.h"
#include "Platform/UI/Button.h"
#include "Windows/ChapterOpenWindow.h"
#include "Windows/CharacterProgressIndicator.h"
#include "Windows/ContentWindow.h"
#include "Windows/MMButtonPalyController.h"
#include "Windows/MainMenu.h"
#include "Windows/WindowManager.h"

namespace Windows {
namespace {

// A missing text gives null, which a reader can tell from a label that is there but empty.
Platform::Json Label(const Platform::Text* text) {
  return text ? Platform::Json(text->text()) : Platform::Json(nullptr);
}

// The lambda runs while the program's static objects are initialised, so both fields register
// without a call from elsewhere. The bool only gives it something to initialise.
[[maybe_unused]] const bool snapshotRegistered = [] {
  Platform::Snapshot::RegisterField("menu", []() -> Platform::Json {
    const std::vector<ContentWindow*> lists = Platform::FindObjectsOfType<ContentWindow>(true);
    if (!Platform::FindObjectOfType<MainMenu>() && lists.empty()) return nullptr;

    // Collected once, outside the loop, because the whole set is searched again for each button.
    const std::vector<CharacterProgressIndicator*> lines =
        Platform::FindObjectsOfType<CharacterProgressIndicator>(true);
    Platform::Json characters = Platform::Json::array();
    for (MMButtonPalyController* button : Platform::FindObjectsOfType<MMButtonPalyController>(true)) {
      Platform::Json progress = nullptr;
      // Buttons and progress lines are matched by characterIndex, not by their order in the scene.
      // Progress stays null without a match, and the last match wins if several lines share an
      // index.
      for (CharacterProgressIndicator* line : lines)
        if (line->characterIndex == button->characterIndex) progress = Label(line->indicatorText.get());
      // Looked up on the controller's own object. Without a Button there, "enabled" is false.
      const Platform::Button* widget = button->GetComponent<Platform::Button>();
      characters.push_back({{"index", button->characterIndex},
                            {"path", button->gameObject()->Path()},
                            {"label", Label(button->GetComponentInChildren<Platform::Text>(true))},
                            {"enabled", widget && widget->interactable()},
                            {"progress", progress}});
    }
    // Closed lists add nothing, so this is an empty array while a list is loaded but not open.
    // Rows of several open lists follow one another in the same array. "completed" reads the
    // mark's own active flag, not that of its parents.
    Platform::Json chapters = Platform::Json::array();
    for (ContentWindow* list : lists)
      if (list->IsOpened())
        for (ContentWindowChapter* row : list->Rows())
          chapters.push_back({{"index", row->index},
                              {"path", row->gameObject()->Path()},
                              {"title", Label(row->headerText.get())},
                              {"completed", row->completedText && row->completedText->gameObject()->activeSelf()}});
    Platform::Json windows = Platform::Json::array();
    // Windows are reported by type name; without a manager the array stays empty.
    if (WindowManager* manager = WindowManager::Instance())
      for (Window* w : manager->OpenWindows()) windows.push_back(w->GetType().Name());
    return Platform::Json{{"characters", characters}, {"chapters", chapters}, {"windows", windows}};
  });
  Platform::Snapshot::RegisterField("chapterOpen", []() -> Platform::Json {
    WindowManager* manager = WindowManager::Instance();
    ChapterOpenWindow* window = manager ? manager->Get<ChapterOpenWindow>() : nullptr;
    if (!window || !window->IsOpened()) return nullptr;
    // The window refers to the button's text, so the button is found by going up from it. "open"
    // is null when either is missing.
    const Platform::Button* open =
        window->bttnText ? window->bttnText->GetComponentInParent<Platform::Button>() : nullptr;
    // The window is known to be open here; "closing" carries Paid().
    return Platform::Json{{"text", Label(window->descriptionText.get())},
                          {"open", open ? Platform::Json(open->gameObject()->Path()) : Platform::Json(nullptr)},
                          {"close", window->bttnClose ? Platform::Json(window->bttnClose->gameObject()->Path())
                                                      : Platform::Json(nullptr)},
                          {"closing", window->Paid()}};
  });
  return true;
}();

}  // namespace
}  // namespace Windows
