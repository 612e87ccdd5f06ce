#pragma once
// Owner of the current save record for the whole run: creates it with its
// defaults, overwrites it from the preferences store on first use, stores it
// whole on request and replaces it on reset, replay and the next character.
//
// Where the record is stored, the backup of the replaced record and what an
// unreadable stored text becomes: SaveStore.h and docs/save-record.md.
//
// The manager is the run's Platform::Singleton: a new Engine (a restart)
// starts without one, and the first access loads again, as in a new process.
//
// Hooks, so that this folder includes neither the story engine nor the cloud
// save. Both are plain code registrations, made once when the program starts
// (like a type registration): they must not capture per-run state, and they
// look up the run's objects each time they are called.
// - SetSavePathWriter(fn): SaveGame() calls fn before storing. The story
//   engine registers a function that, when a chapter manager exists in the
//   loaded scenes, calls its Save() (which rewrites actionDataList).
// - SetCloudSave(fn): Save() calls fn only when the record's isCloudSaveOn is
//   true; fn returns the run's cloud save (creating it if the scene has none)
//   or nullptr. Nothing registered: no upload.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "Persistence/ICloudSave.h"
#include "Persistence/SaveData.h"
#include "Persistence/SaveStore.h"
#include "Platform/Core/Singleton.h"

namespace Persistence {

class SaveManager {
 public:
  static constexpr const char* playerPrefsSaveKey = SaveStore::kLiveKey;

  // Index = SaveData::currentCharacterID; also the string-table keys of the
  // displayed names.
  const std::array<std::string, 4> CharacterNames{"CHLOE", "PARRY", "OLIVIA", "TYLER"};

  // The run's manager; the first access creates it and loads "SaveData".
  static SaveManager& Instance();
  // The current record. The reference stays valid across replacements
  // (ResetSaveData, SetSaveData...): it always reads the current record.
  static Persistence::SaveData& SaveData();

  // Stores the record under the slot's key ("" = the live record) and commits
  // the store. False when the commit failed (the store has logged why; the
  // text stays pending for the next commit) or the slot name is reserved.
  static bool Save(std::string_view slot = {});
  // The save-path writer (the chapter manager), then Save().
  static bool SaveGame();
  // Overwrites the current record from the slot's stored text ("" = live).
  static void Load(std::string_view slot = {});
  // Deletes the slot's stored text and commits; the current record stays.
  static void RemoveSave(std::string_view slot = {});
  // A new default record, and the live stored record deleted.
  static void RemoveSaveGame();
  // A new default record that keeps the character and the language, with
  // the cloud save on. Nothing is stored.
  static void ResetSaveData();
  static void SetSaveData(Persistence::SaveData data);
  // A fresh record for the next character that keeps the economy and the
  // settings, or, after the last character, the flag GAME_OVER = TRUE. Stores.
  static void NextCharacter();
  // "ru" or "en"; settles it from the device language the first time.
  static const std::string& GetLanguage();
  // What the device language settles to: "ru" for Russian, Ukrainian and
  // Belarusian, else "en".
  static std::string DeviceLanguage();
  // "" (with an error) for an index outside 0..3.
  static std::string GetCharacterName(int index);
  static std::string GetMainCharacterName();

  void DumpSaveData();
  void LogInfo();

  // "SaveData" for "", else "SaveData_<slot>".
  static std::string KeyFor(std::string_view slot);

  using SavePathWriter = std::function<void()>;
  // Returns the writer it replaces.
  static SavePathWriter SetSavePathWriter(SavePathWriter writer);
  using CloudSaveAccess = std::function<ICloudSave*()>;
  static CloudSaveAccess SetCloudSave(CloudSaveAccess access);
  // Told of every store of a record: once before its commit (Begin) and
  // once after (Committed or Failed), with the key and the exact text.
  enum class SavePhase { Begin, Committed, Failed };
  using SaveObserver = std::function<void(SavePhase, const std::string& key, const std::string& text)>;
  static SaveObserver SetSaveObserver(SaveObserver observer);

  Persistence::SaveData saveData;

 private:
  friend class Platform::Singleton<SaveManager>;
  SaveManager() = default;
  void LoadKey(const std::string& key);

  SaveStore store_;
};

}  // namespace Persistence
