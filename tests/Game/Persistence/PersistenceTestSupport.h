#pragma once
// A run of the game for the persistence tests: an engine and an in-memory
// preferences store that starts with what an earlier process left durable.
// The save-path writer and the cloud access are replaced by the test's own
// while it runs.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Persistence/SaveData.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Prefs/MemoryPreferencesStore.h"
#include "Platform/Prefs/Preferences.h"
#include "Support/Files.h"

namespace Persistence {
// Failures show records as their stored text.
inline void PrintTo(const SaveData& record, std::ostream* out) { *out << record.ToCompactJsonText(); }
}  // namespace Persistence

namespace PersistenceTest {

// What a newly constructed record is stored as, key by key.
inline constexpr const char* kNewRecordText = R"({
    "currentScene": "",
    "currentBackground": "private_house",
    "backgroundFadeAlpha": 0.0,
    "flashgroundFadeAlpha": 0.0,
    "actionDataList": [],
    "currentChat": "",
    "chatDataList": [],
    "triggerDataList": [],
    "hoNameObjecs": [],
    "diaryRecords": [],
    "viewedDiaryRecords": 0,
    "keyCount": 2,
    "cointCount": 10,
    "nextKeyTime": "",
    "isMusicOn": true,
    "isSoundOn": true,
    "isCloudSaveOn": false,
    "currentPlaylist": [],
    "debugeCurrentSave": "",
    "language": "",
    "isFirstMG": true,
    "currentCharacterID": 0,
    "isReview": false,
    "readingSpeed": 0.0,
    "isAutoForward": false,
    "textSize": "normal",
    "readLines": []
})";

inline Persistence::ChatData Chat(std::string chat, std::string writer, std::vector<std::string> keys) {
  Persistence::ChatData entry;
  entry.chatID = std::move(chat);
  entry.characterID = std::move(writer);
  entry.messageKeyList = std::move(keys);
  return entry;
}

// Every field away from its default.
inline Persistence::SaveData RecordInPlay() {
  Persistence::SaveData r;
  r.currentScene = "Life";
  r.currentBackground = "school_yard";
  r.backgroundFadeAlpha = 0.3f;
  r.flashgroundFadeAlpha = 1.0f;
  r.actionDataList = {2, 14, 3};
  r.currentChat = "PARRY";
  r.chatDataList = {Chat("PARRY", "PARRY", {"CHAT_1", "CHAT_2", "CHAT_3"}), Chat("PARRY", "CHLOE", {})};
  r.triggerDataList = {Persistence::TriggerData("GAME_OVER", "TRUE"),
                       Persistence::TriggerData("Ключ \"двери\"", "1\n2")};
  r.hoNameObjecs = {"cup", "key"};
  r.diaryRecords = {"DIARY_1"};
  r.viewedDiaryRecords = 1;
  r.keyCount = -3;
  r.cointCount = 2147483647;
  r.nextKeyTime = "2026-12-22T10:00:00";
  r.isMusicOn = false;
  r.isSoundOn = false;
  r.isCloudSaveOn = true;
  r.currentPlaylist = std::vector<std::string>{"theme", "rain"};
  r.debugeCurrentSave = "slot1";
  r.language = "ru";
  r.isFirstMG = false;
  r.currentCharacterID = 3;
  r.isReview = true;
  return r;
}

class RunFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    savedWriter_ = Persistence::SaveManager::SetSavePathWriter(nullptr);
    savedCloud_ = Persistence::SaveManager::SetCloudSave(nullptr);
  }
  void TearDown() override {
    engine_.reset();
    Persistence::SaveManager::SetSavePathWriter(std::move(savedWriter_));
    Persistence::SaveManager::SetCloudSave(std::move(savedCloud_));
  }

  // Ends the current run as a kill would and starts a new one on `durable`.
  Platform::MemoryPreferencesStore& StartRun(std::map<std::string, std::string> durable = {}) {
    engine_.reset();
    engine_ = std::make_unique<Platform::Engine>();
    auto store = std::make_unique<Platform::MemoryPreferencesStore>(std::move(durable));
    store_ = store.get();
    Platform::Preferences::Use(std::move(store));
    return *store_;
  }
  // A restart: the new run sees what the last one made durable.
  Platform::MemoryPreferencesStore& Restart() { return StartRun(store_->DurableValues()); }

  std::unique_ptr<Platform::Engine> engine_;
  Platform::MemoryPreferencesStore* store_ = nullptr;
  Platform::LogCapture log_;

 private:
  Persistence::SaveManager::SavePathWriter savedWriter_;
  Persistence::SaveManager::CloudSaveAccess savedCloud_;
};

using TestSupport::ReadFile;

}  // namespace PersistenceTest
