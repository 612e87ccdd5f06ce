/*
 * Keeps the current save record in memory and moves it to and from the preferences store. The
 * static methods go through Instance(), which loads the live record on first access. Save turns
 * the record into text once and hands that same text to the observer, the store and the cloud
 * copy. The registered hooks live outside the manager, so they stay when the manager is replaced.
 * Methods that replace the record assign into the same member, which keeps references to it valid.
 */
#include "Persistence/SaveManager.h"

#include "Platform/Backend/SystemInfo.h"
#include "Platform/Core/Log.h"
#include "Platform/Prefs/Preferences.h"

namespace Persistence {

namespace {

// A function-local static is built on first use, so a hook can be registered from another file's
// static initialiser, whatever the order.
SaveManager::SavePathWriter& PathWriter() {
  static SaveManager::SavePathWriter writer;
  return writer;
}

SaveManager::CloudSaveAccess& CloudAccess() {
  static SaveManager::CloudSaveAccess access;
  return access;
}

SaveManager::SaveObserver& Observer() {
  static SaveManager::SaveObserver observer;
  return observer;
}

Platform::PreferencesStore& Store() { return Platform::Preferences::Store(); }

constexpr std::string_view kRussianSpeaking[] = {"Russian", "Ukrainian", "Belarusian"};

// True means refused and already logged; callers test it before touching the manager or the store.
bool RefuseReservedSlot(std::string_view slot, const char* operation) {
  if (!SaveStore::IsReservedSlot(slot)) return false;
  Platform::Log::Error("{0}: the save slot name {1} is reserved for the game's own copies; nothing is done", operation,
                       slot);
  return true;
}

}  // namespace

SaveManager& SaveManager::Instance() {
  if (SaveManager* running = Platform::Singleton<SaveManager>::Find()) return *running;
  // Published before loading, so anything the load reaches sees this one.
  SaveManager& made = Platform::Singleton<SaveManager>::Instance();
  made.LoadKey(playerPrefsSaveKey);
  return made;
}

// Inside the class the plain name SaveData means this method, so the type needs its namespace in
// front.
Persistence::SaveData& SaveManager::SaveData() { return Instance().saveData; }

std::string SaveManager::KeyFor(std::string_view slot) { return SaveStore::KeyFor(slot); }

bool SaveManager::Save(std::string_view slot) {
  if (RefuseReservedSlot(slot, "Save")) return false;
  SaveManager& self = Instance();
  // Taken before the observer runs: changes that an observer makes to the record do not reach this
  // store or upload.
  std::string text = self.saveData.ToJsonText();
  const std::string key = KeyFor(slot);
  if (Observer()) Observer()(SavePhase::Begin, key, text);
  bool committed = self.store_.Store(Store(), key, text);
  if (Observer()) Observer()(committed ? SavePhase::Committed : SavePhase::Failed, key, text);
  // The cloud copy never holds up or undoes the local one.
  if (self.saveData.isCloudSaveOn && CloudAccess()) {
    // Runs after a failed commit too, and its outcome does not alter the result. Nothing is sent
    // when the hook returns nullptr or isSaveVerification() is false.
    if (ICloudSave* cloud = CloudAccess()())
      if (cloud->isSaveVerification()) cloud->SaveToCloud(text);
  }
  return committed;
}

// The writer must run first, because Save takes its text from the record as it stands. With no
// writer registered, the path is stored unchanged.
bool SaveManager::SaveGame() {
  if (const SavePathWriter& writer = PathWriter()) writer();
  return Save();
}

void SaveManager::Load(std::string_view slot) { Instance().LoadKey(KeyFor(slot)); }

void SaveManager::LoadKey(const std::string& key) {
  Platform::Log::Info("saveFileName = {0}", key);
  store_.Load(Store(), key, saveData);
}

void SaveManager::RemoveSave(std::string_view slot) {
  if (RefuseReservedSlot(slot, "RemoveSave")) return;
  Instance().store_.Remove(Store(), KeyFor(slot));
}

// Settings go back to defaults too, language included, so the next GetLanguage settles it again.
void SaveManager::RemoveSaveGame() {
  Instance().saveData = Persistence::SaveData();
  RemoveSave();
}

// Built aside because it needs values from the record it replaces. Music, economy and reading
// settings are not carried over, unlike in NextCharacter.
void SaveManager::ResetSaveData() {
  Persistence::SaveData& current = SaveData();
  Persistence::SaveData fresh;
  fresh.currentCharacterID = current.currentCharacterID;
  fresh.language = current.language;
  fresh.isCloudSaveOn = true;
  current = std::move(fresh);
}

void SaveManager::SetSaveData(Persistence::SaveData data) { SaveData() = std::move(data); }

void SaveManager::NextCharacter() {
  SaveManager& self = Instance();
  Persistence::SaveData& current = self.saveData;
  // With four names, index 2 moves on to 3, while index 3 takes the else branch and keeps its
  // record.
  if (current.currentCharacterID + 1 < static_cast<int>(self.CharacterNames.size())) {
    // Whatever is not copied below starts from its default, such as the path, chats, triggers and
    // diary. A new setting that should follow the player needs a line here.
    Persistence::SaveData next;
    next.keyCount = current.keyCount;
    next.cointCount = current.cointCount;
    next.nextKeyTime = current.nextKeyTime;
    next.isMusicOn = current.isMusicOn;
    next.isSoundOn = current.isSoundOn;
    next.isCloudSaveOn = current.isCloudSaveOn;
    next.currentPlaylist = current.currentPlaylist;
    next.language = current.language;
    next.isReview = current.isReview;
    // Reading settings and read lines are the player's, not the story's.
    next.readingSpeed = current.readingSpeed;
    next.isAutoForward = current.isAutoForward;
    next.textSize = current.textSize;
    next.readLines = current.readLines;
    next.currentCharacterID = current.currentCharacterID + 1;
    current = std::move(next);
  } else {
    current.triggerDataList.emplace_back("GAME_OVER", "TRUE");
  }
  // Save rather than SaveGame: the path writer is not run, so the new record's empty path is
  // stored as it is.
  Save();
}

// Settled only in memory; it reaches the store with the next save. The reference points into the
// live record and shows later changes.
const std::string& SaveManager::GetLanguage() {
  std::string& language = SaveData().language;
  if (language.empty()) language = DeviceLanguage();
  return language;
}

std::string SaveManager::DeviceLanguage() {
  const std::string device = Platform::SystemInfo::Language();
  // The names must match exactly, case included; anything else, even an empty name, gives "en".
  for (std::string_view name : kRussianSpeaking)
    if (device == name) return "ru";
  return "en";
}

std::string SaveManager::GetCharacterName(int index) {
  const SaveManager& self = Instance();
  if (index < 0 || index >= static_cast<int>(self.CharacterNames.size())) {
    Platform::Log::Error("GetCharacterName: {0} names no playable character (0 to {1})", index,
                         self.CharacterNames.size() - 1);
    return {};
  }
  return self.CharacterNames[static_cast<size_t>(index)];
}

std::string SaveManager::GetMainCharacterName() { return GetCharacterName(SaveData().currentCharacterID); }

void SaveManager::DumpSaveData() {
  Platform::Log::Warning("Dump save data in json : {0}", saveData.ToCompactJsonText());
}

void SaveManager::LogInfo() { Platform::Log::Warning("Savemanager succesfully loaded."); }

// Returning the old hook lets a caller put it back later; an empty function switches the hook off,
// as the callers test it before use.
SaveManager::SavePathWriter SaveManager::SetSavePathWriter(SavePathWriter writer) {
  SavePathWriter previous = std::move(PathWriter());
  PathWriter() = std::move(writer);
  return previous;
}

SaveManager::SaveObserver SaveManager::SetSaveObserver(SaveObserver observer) {
  SaveObserver previous = std::move(Observer());
  Observer() = std::move(observer);
  return previous;
}

SaveManager::CloudSaveAccess SaveManager::SetCloudSave(CloudSaveAccess access) {
  CloudSaveAccess previous = std::move(CloudAccess());
  CloudAccess() = std::move(access);
  return previous;
}

}  // namespace Persistence
