#include "Persistence/SaveStore.h"

#include <optional>

#include "Persistence/JsonText.h"
#include "Platform/Core/Log.h"

namespace Persistence {

std::string SaveStore::KeyFor(std::string_view slot) {
  if (slot.empty()) return kLiveKey;
  return Platform::Format("{0}_{1}", kLiveKey, slot);
}

bool SaveStore::IsReservedSlot(std::string_view slot) {
  std::string_view suffix = kUnreadableSuffix;
  return slot == "previous" || slot == suffix.substr(1) || slot.ends_with(suffix);
}

SaveStore::Outcome SaveStore::Load(Platform::PreferencesStore& store, const std::string& key, SaveData& record) {
  std::optional<std::string> stored = store.GetString(key);
  if (!stored) return Outcome::Absent;
  const std::string& text = *stored;
  if (text.empty()) {
    // Not "no record": the key is there, so something stored nothing over a
    // record. Taken for absent, the defaults would be saved next and the good
    // backup pushed out by them.
    Platform::Log::Error("Save record {0} is unreadable (the stored text is empty)", key);
  } else if (ReadStored(store, key, text, record)) {
    return Outcome::Read;
  }

  if (key == kLiveKey) {
    std::string previous = store.GetString(kPreviousKey, "");
    if (!previous.empty() && ReadStored(store, kPreviousKey, previous, record)) {
      Platform::Log::Warning("Save record {0}: continuing from the previous record {1}", key, kPreviousKey);
      return Outcome::ReadFromPrevious;
    }
  }
  Platform::Log::Error("Save record {0}: no readable record; the current record stays in force", key);
  return Outcome::Unreadable;
}

bool SaveStore::ReadStored(Platform::PreferencesStore& store, const std::string& key, const std::string& text,
                           SaveData& record) {
  SaveData::ReadResult result = record.ReadJsonText(text);
  if (!result.read) {
    KeepUnreadable(store, key, text);
    Platform::Log::Error("Save record {0} is unreadable ({1}); its text is kept under {2}", key, result.error,
                         key + kUnreadableSuffix);
    return false;
  }
  for (const std::string& warning : result.warnings) Platform::Log::Warning("Save record {0}: {1}", key, warning);
  if (!result.warnings.empty()) {
    // The values left out would be gone with the next store.
    KeepUnreadable(store, key, text);
    Platform::Log::Warning("Save record {0}: the stored text as it was is kept under {1}", key,
                           key + kUnreadableSuffix);
  } else if (key == kLiveKey) {
    knownGoodLive_ = text;
  }
  return true;
}

void SaveStore::KeepUnreadable(Platform::PreferencesStore& store, const std::string& key, const std::string& text) {
  std::string copyKey = key + kUnreadableSuffix;
  std::optional<std::string> earlier = store.GetString(copyKey);
  if (earlier && *earlier == text) return;
  if (earlier)
    Platform::Log::Warning("Save record {0}: the earlier copy under {1} ({2} bytes) is replaced", key, copyKey,
                           earlier->size());
  store.SetString(copyKey, text);
}

bool SaveStore::IsReadableRecord(const std::string& text) const {
  if (text.empty()) return false;
  if (text == knownGoodLive_) return true;
  std::string error;
  std::optional<Platform::Json> parsed = JsonText::Parse(text, error);
  return parsed && parsed->is_object();
}

bool SaveStore::Store(Platform::PreferencesStore& store, const std::string& key, const std::string& text) {
  if (key == kLiveKey) {
    // An unreadable text is not a backup: it is kept under its own key, and
    // the previous good record stays.
    std::optional<std::string> replaced = store.GetString(key);
    if (replaced && *replaced != text && IsReadableRecord(*replaced)) store.SetString(kPreviousKey, *replaced);
  }
  store.SetString(key, text);
  bool committed = store.Save();
  // A read-only store said once, when it opened, that nothing can be saved.
  if (!committed && !store.IsReadOnly())
    Platform::Log::Error("Save record {0} was not committed; it stays pending for the next save", key);
  if (key == kLiveKey) knownGoodLive_ = text;
  return committed;
}

void SaveStore::Remove(Platform::PreferencesStore& store, const std::string& key) {
  store.DeleteKey(key);
  if (key == kLiveKey) {
    store.DeleteKey(kPreviousKey);
    knownGoodLive_.clear();
  }
  store.Save();
}

}  // namespace Persistence
