/*
 * Lists the chapters found in the string tables and refreshes their rows each time the window is
 * shown. Build creates the rows once, from Awake or OnEnable, whichever runs first, and Rows finds
 * them again among the children of content, so no separate list has to be kept in step.
 */
#include "Windows/ContentWindow.h"

#include "Platform/Core/Log.h"
#include "Platform/Data/DataLoader.h"
#include "Text/GameStrings.h"

namespace Windows {

REGISTER_TYPE(ContentWindow) {
  type.Field("content", &ContentWindow::content).Field("contentWindowTemplate", &ContentWindow::contentWindowTemplate);
}

void ContentWindow::Awake() { Build(); }

void ContentWindow::Build() {
  if (built_) return;
  // Set before the check, so a missing field is logged once and not at every opening.
  built_ = true;
  if (!content || !contentWindowTemplate) {
    Platform::Log::Error("ContentWindow {0}: content or contentWindowTemplate is not set", gameObject()->Path());
    return;
  }
  for (int i = 1;; ++i) {
    const std::string prefix = Platform::Format("{0}{1}", PREFIX_KEY, i);
    // The first number without a description ends the list: descriptions for 1, 2 and 4 give two
    // rows. A missing title does not end it.
    if (!Text::GameStrings::HasString(prefix + DESCRIPTION_KEY)) break;
    ContentWindowChapter* row = Platform::Instantiate(*contentWindowTemplate, content.get(), false);
    row->gameObject()->SetName(prefix);
    row->gameObject()->SetActive(true);
    row->Init(i, Text::GameStrings::GetString(prefix + TITLE_KEY),
              Text::GameStrings::GetString(prefix + DESCRIPTION_KEY));
  }
}

std::vector<ContentWindowChapter*> ContentWindow::Rows() const {
  std::vector<ContentWindowChapter*> rows;
  if (!content) return rows;
  // The template may sit in the same list, so it is told apart by its pointer.
  for (const auto& child : content->gameObject()->Children())
    if (auto* row = child->GetComponent<ContentWindowChapter>(); row && row != contentWindowTemplate.get())
      rows.push_back(row);
  return rows;
}

void ContentWindow::OnEnable() {
  Window::OnEnable();
  // The rows must exist before the loop below updates them.
  Build();
  transform()->SetAsLastSibling();
  for (ContentWindowChapter* row : Rows()) row->UpdateContent();
}

}  // namespace Windows
