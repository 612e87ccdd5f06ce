/*
 * Fills one row of the chapter list and decides whether its completed mark shows, by comparing the
 * row's chapter number with the first entry of the saved action path. Init has to run before
 * UpdateContent, because the comparison uses the index it stores.
 */
#include "Windows/ContentWindowChapter.h"

#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Windows/WindowManager.h"

namespace Windows {

REGISTER_TYPE(ContentWindowChapter) {
  type.Field("headerText", &ContentWindowChapter::headerText)
      .Field("descriptionText", &ContentWindowChapter::descriptionText)
      .Field("completedText", &ContentWindowChapter::completedText)
      .Field("index", &ContentWindowChapter::index)
      .Method("UpdateContent", &ContentWindowChapter::UpdateContent)
      .Method("CloseWindow", &ContentWindowChapter::CloseWindow);
}

void ContentWindowChapter::Init(int chapterIndex, const std::string& title, const std::string& description) {
  index = chapterIndex;
  if (headerText) headerText->SetText(title);
  if (descriptionText) descriptionText->SetText(description);
}

bool ContentWindowChapter::IsCompleted() const {
  // An empty path counts as 0, so no row numbered from 1 is completed. With path[0] = 3, rows 1
  // and 2 are completed and row 3 is not.
  const auto& path = Persistence::SaveManager::SaveData().actionDataList;
  const int current = path.empty() ? 0 : path[0];
  return index < current;
}

void ContentWindowChapter::UpdateContent() {
  if (!completedText) return;
  completedText->gameObject()->SetActive(false);
  completedText->gameObject()->SetActive(IsCompleted());
}

void ContentWindowChapter::CloseWindow() {
  if (WindowManager* windows = WindowManager::Instance()) windows->CloseAll();
}

}  // namespace Windows
