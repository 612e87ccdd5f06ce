#pragma once
// In-memory preferences store for tests, with fault injection. It keeps two
// maps: what readers see now, and what is "durable" (what a restarted process
// would read). Save() copies the first into the second.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Prefs/PreferencesStore.h"

namespace Platform {

class MemoryPreferencesStore : public PreferencesStore {
 public:
  MemoryPreferencesStore() = default;
  // Starts as a process would that finds `durable` already stored.
  explicit MemoryPreferencesStore(std::map<std::string, std::string> durable);

  using PreferencesStore::GetString;
  std::optional<std::string> GetString(const std::string& key) const override;
  bool HasKey(const std::string& key) const override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  bool Save() override;
  std::vector<std::string> Keys() const override;

  // While on, SetString, DeleteKey and DeleteAll are refused: an error is
  // logged and the visible values stay as they were.
  void SetFailWrites(bool fail) { failWrites_ = fail; }
  // While on, Save() logs an error and returns false; the changes stay
  // pending and the next successful Save() makes them durable.
  void SetFailFlush(bool fail) { failFlush_ = fail; }

  // Number of successful Save() calls.
  int FlushCount() const { return flushCount_; }
  // Number of Save() calls, failed ones included.
  int SaveCallCount() const { return saveCalls_; }
  bool HasPendingChanges() const { return visible_ != durable_; }

  // What a restarted process would read for `key`.
  std::optional<std::string> DurableValue(const std::string& key) const;
  const std::map<std::string, std::string>& DurableValues() const { return durable_; }

  // The process dies: every change not yet saved is lost.
  void SimulateKill() { visible_ = durable_; }

 private:
  bool RefuseWrite(const char* operation, const std::string& key) const;

  std::map<std::string, std::string> visible_;
  std::map<std::string, std::string> durable_;
  bool failWrites_ = false;
  bool failFlush_ = false;
  int flushCount_ = 0;
  int saveCalls_ = 0;
};

}  // namespace Platform
