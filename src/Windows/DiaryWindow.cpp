/*
 * Shows the saved diary records as rows and keeps the two lists in step: Load builds the rows from
 * the record, and AddRecord then appends to both. isLoad guards the first build, which either
 * Awake or an earlier AddRecord may start. Open stores the number of records as viewed, and the
 * unread count is the difference between the two. The same state is published as the "diary" field
 * of the automation snapshot.
 */
#include "Windows/DiaryWindow.h"

#include "Persistence/SaveManager.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Core/ComponentLookup.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object.h"
#include "Platform/Data/DataLoader.h"
#include "Presentation/TopManager.h"
#include "Presentation/UIManager.h"
#include "Text/GameStrings.h"

namespace Windows {

REGISTER_TYPE(DiaryWindow) {
  type.Field("content", &DiaryWindow::content)
      .Field("recordTemplate", &DiaryWindow::recordTemplate)
      .Field("notRecordText", &DiaryWindow::notRecordText)
      .Field("isLoad", &DiaryWindow::isLoad)
      .Method("AddRecord", &DiaryWindow::AddRecord);
}

namespace {

// The UI manager's diary is preferred; the search by type name is the fallback when it has none.
// The result can still be null, so callers must test it.
DiaryWindow* FindDiary() {
  if (DiaryWindow* below = Presentation::UIManager::DiaryWindow()) return below;
  return dynamic_cast<DiaryWindow*>(Platform::ComponentLookup::FindLoaded("DiaryWindow"));
}

// The lambda runs when this constant is initialised, so the field gets registered without an
// explicit call. The value itself is not read, hence maybe_unused.
[[maybe_unused]] const bool registered = [] {
  // The rows of the diary (header and text as shown) and the unread count.
  Platform::Snapshot::RegisterField("diary", [] {
    const Persistence::SaveData& record = Persistence::SaveManager::SaveData();
    Platform::Json rows = Platform::Json::array();
    DiaryWindow* diary = FindDiary();
    if (diary)
      for (DiaryWindowRecord* row : diary->Rows())
        rows.push_back({{"header", row->headerText ? row->headerText->text() : std::string()},
                        {"text", row->descriptionText ? row->descriptionText->text() : std::string()}});
    // With 5 records and 3 viewed, 2 are unread. A viewed count above the number of records would
    // give a negative result, which is reported as 0.
    const int unread = static_cast<int>(record.diaryRecords.size()) - record.viewedDiaryRecords;
    return Platform::Json{{"open", diary && diary->IsOpened()},
                          {"records", record.diaryRecords},
                          {"rows", rows},
                          {"unread", unread > 0 ? unread : 0}};
  });
  return true;
}();

}  // namespace

// AddRecord may have built the rows already; loading again would show each of them twice.
void DiaryWindow::Awake() {
  if (!isLoad) Load();
}

void DiaryWindow::Load() {
  isLoad = true;
  // A copy: adding a row never changes the record, but a long list is
  // walked while rows are made.
  const std::vector<std::string> ids = Persistence::SaveManager::SaveData().diaryRecords;
  for (const std::string& id : ids) AddRow(id);
}

void DiaryWindow::AddRow(const std::string& id) {
  // Hidden as soon as there is a record, even if its row cannot be made below. An empty diary does
  // not get here, so the placeholder keeps its state.
  if (notRecordText) notRecordText->SetActive(false);
  if (!recordTemplate || !content) {
    Platform::Log::Error("DiaryWindow on {0}: recordTemplate or content is not set; record {1} has no row",
                         gameObject()->Path(), id);
    return;
  }
  DiaryWindowRecord* row = Platform::Instantiate(*recordTemplate, content.get(), false);
  if (!row) return;
  row->gameObject()->SetName("Record_" + id);
  // Switched on explicitly so that the row shows even when it was copied from an inactive
  // template.
  row->gameObject()->SetActive(true);
  const std::string header = Platform::Format("{0}{1}{2}", DESCRIPTION_KEY, HEADER_KEY, id);
  const std::string description = Platform::Format("{0}{1}", DESCRIPTION_KEY, id);
  row->Init(Text::GameStrings::GetString(header), Text::GameStrings::GetString(description));
}

void DiaryWindow::AddRecord(const std::string& id) {
  Platform::Log::Info("--AddRecord {0}", id);
  // Loading has to come before the ID is stored. With a and b in the record and c being added,
  // Load makes rows for a and b and AddRow makes the one for c; if c were stored first, Load would
  // make a row for it too.
  if (!isLoad) Load();
  Persistence::SaveManager::SaveData().diaryRecords.push_back(id);
  AddRow(id);
}

// Reads the rows back from the children of content instead of keeping a list. The template is left
// out in case it sits under content itself, and so are rows already being destroyed.
std::vector<DiaryWindowRecord*> DiaryWindow::Rows() const {
  std::vector<DiaryWindowRecord*> rows;
  if (!content) return rows;
  for (const auto& child : content->gameObject()->Children())
    if (auto* row = child->GetComponent<DiaryWindowRecord>();
        row && !row->IsDestroying() && child.get() != (recordTemplate ? recordTemplate->gameObject() : nullptr))
      rows.push_back(row);
  return rows;
}

void DiaryWindow::Open() {
  Window::Open();
  Persistence::SaveData& record = Persistence::SaveManager::SaveData();
  // A count is enough to mark what was seen because AddRecord adds only at the end of the list.
  // AddRecord does not raise it, so a record added while the window is open counts as unread until
  // the next Open.
  record.viewedDiaryRecords = static_cast<int>(record.diaryRecords.size());
  if (Presentation::TopManager* top = Presentation::TopManager::Instance())
    top->SetTrigger(Presentation::TopManager::topOpenTrigger);
}

void DiaryWindow::Close() {
  Window::Close();
  if (Presentation::TopManager* top = Presentation::TopManager::Instance())
    top->SetTrigger(Presentation::TopManager::topCloseTrigger);
}

}  // namespace Windows
