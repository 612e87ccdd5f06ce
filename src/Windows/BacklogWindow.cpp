/*
 * Rebuilds a scrolling list of labels from the saved line keys each time the window opens. Open
 * calls Fill, which takes its texts from Lines and leaves a request to scroll that LateUpdate
 * carries out once. Lines reads the save and needs no window object, while Shown reads back the
 * labels really in the list.
 */
#include "Windows/BacklogWindow.h"

#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Data/DataLoader.h"
#include "Presentation/CharacterDialogWindowController.h"
#include "Presentation/SpeakerPrefix.h"
#include "Text/GameStrings.h"

namespace Windows {

REGISTER_TYPE(BacklogWindow) {
  type.Field("content", &BacklogWindow::content)
      .Field("lineTemplate", &BacklogWindow::lineTemplate)
      .Field("scroll", &BacklogWindow::scroll)
      .Field("emptyText", &BacklogWindow::emptyText);
}

std::vector<BacklogWindow::Line> BacklogWindow::Lines() {
  std::vector<Line> lines;
  for (const Persistence::BacklogLine& entry : Persistence::SaveManager::SaveData().backlog) {
    Line line;
    const std::string nameKey = entry.speaker + Presentation::CharacterDialogWindowController::nameKeySuffix;
    // A speaker without a name string leaves the name empty, and Fill then shows the text alone,
    // as for narration.
    if (!entry.speaker.empty() && Text::GameStrings::HasString(nameKey))
      line.speaker = Text::GameStrings::GetString(nameKey);
    line.text = Presentation::SpeakerPrefix::Strip(Text::GameStrings::GetString(entry.key));
    lines.push_back(std::move(line));
  }
  return lines;
}

void BacklogWindow::Open() {
  Fill();
  Window::Open();
}

std::vector<Platform::Text*> BacklogWindow::Shown() const {
  std::vector<Platform::Text*> shown;
  if (!content) return shown;
  for (const auto& child : content->gameObject()->Children())
    if (child->activeSelf() && !child->IsDestroying())
      if (auto* label = child->GetComponent<Platform::Text>()) shown.push_back(label);
  return shown;
}

void BacklogWindow::Fill() {
  if (!content || !lineTemplate) {
    Platform::Log::Error("BacklogWindow at {0}: no list or line template to show the backlog in", gameObject()->Path());
    return;
  }
  // Clears every child of content, so lineTemplate must live outside it.
  for (const auto& child : content->gameObject()->Children())
    if (!child->IsDestroying()) Platform::Destroy(child.get());
  const std::vector<Line> lines = Lines();
  for (const Line& line : lines) {
    Platform::GameObject* copy = Platform::Instantiate(*lineTemplate->gameObject(), content.get());
    if (!copy) continue;
    auto* label = copy->GetComponent<Platform::Text>();
    auto* rect = dynamic_cast<Platform::RectTransform*>(copy->transform());
    if (!label || !rect) continue;
    label->SetText(line.speaker.empty() ? line.text : "<b>" + line.speaker + "</b>\n" + line.text);
    copy->SetActive(true);
    // The list lays its lines out by their own heights.
    rect->SetSizeDelta({rect->sizeDelta().x, label->preferredHeight() + lineSpacing});
  }
  if (emptyText) emptyText->gameObject()->SetActive(lines.empty());
  scrollToEnd_ = true;
}

void BacklogWindow::LateUpdate() {
  // Without a scroll view the request simply stays pending.
  if (!scrollToEnd_ || !scroll) return;
  scrollToEnd_ = false;
  // 0 is the bottom end, where the newest line is, since Fill adds the lines in saved order.
  scroll->SetVerticalNormalizedPosition(0);
}

}  // namespace Windows
