#pragma once
// String values by key, kept by the platform between runs.
//
// Contract (docs/prefs.md):
// - SetString / DeleteKey / DeleteAll change what readers see at once.
// - Nothing is durable until Save(). A process that dies before Save() loses
//   every change made since the last successful Save().
// - Save() commits all pending changes as one unit: after a crash either all
//   of them are on disk or none is. Callers that must write several keys
//   together (a record and its backup) set them all, then call Save() once.
// - Save() returns false, and logs an error, when the commit failed; the
//   changes then stay pending and the next successful Save() writes them.
#include <optional>
#include <string>
#include <vector>

namespace Platform {

class PreferencesStore {
 public:
  virtual ~PreferencesStore() = default;

  virtual std::optional<std::string> GetString(const std::string& key) const = 0;
  // The stored value, or `fallback` when the key is absent.
  std::string GetString(const std::string& key, const std::string& fallback) const {
    std::optional<std::string> value = GetString(key);
    // Not `value ? std::move(*value) : fallback`: mixed with a const operand that copies.
    if (value) return std::move(*value);
    return fallback;
  }

  virtual bool HasKey(const std::string& key) const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  // No effect when the key is absent.
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;

  // Makes every pending change durable in one commit. False (with an error in
  // the log) when it did not happen.
  virtual bool Save() = 0;

  // Every key currently visible, sorted by byte value.
  virtual std::vector<std::string> Keys() const = 0;

  // A store that opened a file it can read but not write: every Save()
  // fails, and the store said so once when it opened.
  virtual bool IsReadOnly() const { return false; }
  // Moves everything saved so far into the store's main file at once (the
  // application is going to the background or quitting). Stores without a
  // separate log have nothing to do. False when it failed; what was saved
  // stays saved either way.
  virtual bool Checkpoint() { return true; }
};

}  // namespace Platform
