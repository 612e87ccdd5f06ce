#pragma once
// The diary: one row per record the story has unlocked (the record's
// diaryRecords, in order; an ID may come twice), each with the strings
// "DIARY_RECORD_HEADER_<id>" and "DIARY_RECORD_<id>". Opening it marks every
// record seen (the bottom bar's unread badge goes) and moves the top
// overlay's counters away; closing brings them back.
//
// The rows are built once per scene (when the window is created, or at the
// first AddRecord) and then only appended to.
#include <string>
#include <vector>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Windows/DiaryWindowRecord.h"
#include "Windows/Window.h"

namespace Windows {

class DiaryWindow : public Window {
  PLATFORM_OBJECT(DiaryWindow, Window)

 public:
  static constexpr const char* DESCRIPTION_KEY = "DIARY_RECORD_";
  static constexpr const char* HEADER_KEY = "HEADER_";

  Platform::Ref<Platform::Transform> content;
  Platform::Ref<DiaryWindowRecord> recordTemplate;
  Platform::Ref<Platform::GameObject> notRecordText;
  bool isLoad = false;

  void Open() override;
  void Close() override;
  // Called by the story's diary step: stores the ID and adds its row.
  void AddRecord(const std::string& id);

  // The rows built so far, in order.
  std::vector<DiaryWindowRecord*> Rows() const;

 protected:
  void Awake() override;

 private:
  void Load();
  void AddRow(const std::string& id);
};

}  // namespace Windows
