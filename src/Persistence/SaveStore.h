#pragma once
// The save record's place in the preferences store: which key holds what,
// the backup of the replaced record, and what happens to a stored text that
// cannot be read. Used by SaveManager and by `storytool save`, so the game
// and the tool read and write records the same way.
//
//   SaveData              the live record
//   SaveData_<slot>       a debug slot
//   SaveData_previous     the live record that the last store replaced; it is
//                         written in the same commit as the new one
//   <key>_unreadable      a copy of the last text under <key> that could not
//                         be read in full (committed with the next store)
#include <string>
#include <string_view>

#include "Persistence/SaveData.h"
#include "Platform/Prefs/PreferencesStore.h"

namespace Persistence {

class SaveStore {
 public:
  static constexpr const char* kLiveKey = "SaveData";
  static constexpr const char* kPreviousKey = "SaveData_previous";
  static constexpr const char* kUnreadableSuffix = "_unreadable";

  // "SaveData" for "", else "SaveData_<slot>".
  static std::string KeyFor(std::string_view slot);
  // "previous", "unreadable" and "*_unreadable" name the copies above: a slot
  // of that name would overwrite them.
  static bool IsReservedSlot(std::string_view slot);

  enum class Outcome {
    Absent,            // nothing (or "") under the key: the record is unchanged
    Read,              // read, perhaps with warnings about single fields
    ReadFromPrevious,  // the live text was unreadable; the previous record was read
    Unreadable,        // refused (and no usable previous record): the record is unchanged
  };
  // Overwrites `record` from the text under `key`; every problem is logged
  // with the key. See docs/save-record.md.
  Outcome Load(Platform::PreferencesStore& store, const std::string& key, SaveData& record);

  // Sets `text` under `key` (for the live key, the replaced record under the
  // previous key first) and commits the store. False when the commit failed.
  bool Store(Platform::PreferencesStore& store, const std::string& key, const std::string& text);

  // Deletes the key and commits; deleting the live record also deletes the
  // previous one, so removed progress never comes back as a fallback.
  void Remove(Platform::PreferencesStore& store, const std::string& key);

 private:
  bool ReadStored(Platform::PreferencesStore& store, const std::string& key, const std::string& text, SaveData& record);
  void KeepUnreadable(Platform::PreferencesStore& store, const std::string& key, const std::string& text);
  bool IsReadableRecord(const std::string& text) const;

  // The live key's text as last stored or read without trouble: replacing
  // exactly this text needs no second look at it.
  std::string knownGoodLive_;
};

}  // namespace Persistence
