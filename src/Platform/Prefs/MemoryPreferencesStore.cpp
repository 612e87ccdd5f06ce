/*
 * Keeps preferences in two maps: reads and writes use visible_, and Save copies it whole into
 * durable_. The injected failures are tested before a map is touched, so a refused call leaves
 * both as they were.
 */
#include "Platform/Prefs/MemoryPreferencesStore.h"

#include <utility>

#include "Platform/Core/Log.h"

namespace Platform {

// Members are initialised in declaration order, so visible_ copies the argument before durable_
// moves it away.
MemoryPreferencesStore::MemoryPreferencesStore(std::map<std::string, std::string> durable)
    : visible_(durable), durable_(std::move(durable)) {}

std::optional<std::string> MemoryPreferencesStore::GetString(const std::string& key) const {
  auto it = visible_.find(key);
  if (it == visible_.end()) return std::nullopt;
  return it->second;
}

bool MemoryPreferencesStore::HasKey(const std::string& key) const { return visible_.count(key) != 0; }

// True tells the caller to return without changing visible_.
bool MemoryPreferencesStore::RefuseWrite(const char* operation, const std::string& key) const {
  if (!failWrites_) return false;
  Log::Error("Preferences (memory): {0} of key \"{1}\" refused (write failure injected)", operation, key);
  return true;
}

void MemoryPreferencesStore::SetString(const std::string& key, const std::string& value) {
  if (RefuseWrite("SetString", key)) return;
  visible_[key] = value;
}

void MemoryPreferencesStore::DeleteKey(const std::string& key) {
  if (RefuseWrite("DeleteKey", key)) return;
  visible_.erase(key);
}

void MemoryPreferencesStore::DeleteAll() {
  if (RefuseWrite("DeleteAll", "*")) return;
  visible_.clear();
}

bool MemoryPreferencesStore::Save() {
  // Counted before the failure test: two calls of which one fails give saveCalls_ 2 and
  // flushCount_ 1.
  ++saveCalls_;
  if (failFlush_) {
    Log::Error("Preferences (memory): save failed (flush failure injected); changes stay pending");
    return false;
  }
  durable_ = visible_;
  ++flushCount_;
  return true;
}

std::vector<std::string> MemoryPreferencesStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(visible_.size());
  // std::map iterates in key order, which gives the sorted list the interface promises.
  for (const auto& [key, value] : visible_) keys.push_back(key);
  return keys;
}

std::optional<std::string> MemoryPreferencesStore::DurableValue(const std::string& key) const {
  auto it = durable_.find(key);
  if (it == durable_.end()) return std::nullopt;
  return it->second;
}

}  // namespace Platform
