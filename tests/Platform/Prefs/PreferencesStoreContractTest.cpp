// What every preferences store promises, run against the real store and the
// test double alike: a "restart" is a new process reading the same profile
// after the old one died without saving.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Prefs/MemoryPreferencesStore.h"
#include "Platform/Prefs/SqlitePreferencesStore.h"
#include "Support/TempDir.h"

namespace {

using Platform::PreferencesStore;

// Member order matters: file_ is built from dir_, and destruction runs in reverse, so the store is
// gone before its folder is removed.
class SqliteHarness {
 public:
  SqliteHarness() : file_(dir_.Path() / "profile" / "prefs.sqlite3") { Restart(); }
  PreferencesStore& Store() { return *store_; }
  void Restart() {
    // The old store must be destroyed first; make_unique alone would open the new one on the same
    // file while the old one still lived.
    store_.reset();
    store_ = std::make_unique<Platform::SqlitePreferencesStore>(file_);
    // ASSERT_TRUE returns from the enclosing function, so it needs a void one and could not stand
    // in the constructor. It ends Restart only, not the test that called it.
    ASSERT_TRUE(store_->IsOpen());
  }

 private:
  TestSupport::TempDir dir_{"prefs"};
  std::filesystem::path file_;
  std::unique_ptr<Platform::SqlitePreferencesStore> store_;
};

class MemoryHarness {
 public:
  PreferencesStore& Store() { return store_; }
  // The store object itself survives here, unlike in SqliteHarness, where Restart replaces it.
  void Restart() { store_.SimulateKill(); }

 private:
  Platform::MemoryPreferencesStore store_;
};

// The base class depends on the type parameter, so the tests must reach these members through
// this->.
template <class Harness>
class PreferencesStoreContract : public ::testing::Test {
 protected:
  PreferencesStore& Store() { return harness_.Store(); }
  void Restart() { harness_.Restart(); }
  Harness harness_;
};

using Harnesses = ::testing::Types<SqliteHarness, MemoryHarness>;
TYPED_TEST_SUITE(PreferencesStoreContract, Harnesses);

TYPED_TEST(PreferencesStoreContract, ChangesAreVisibleAtOnceAndDurableOnlyAfterSave) {
  PreferencesStore& store = this->Store();
  store.SetString("SaveData", "v1");
  store.SetString("SaveData_previous", "v0");
  EXPECT_TRUE(store.HasKey("SaveData"));
  EXPECT_EQ(store.GetString("SaveData"), "v1");
  ASSERT_TRUE(store.Save());

  store.SetString("SaveData", "v2");
  store.SetString("Unsaved", "x");
  EXPECT_EQ(store.GetString("SaveData"), "v2");
  EXPECT_EQ(store.GetString("Unsaved"), "x");

  this->Restart();
  // Fetched anew because the reference taken before Restart dangles when the harness has replaced
  // its store.
  PreferencesStore& after = this->Store();
  EXPECT_EQ(after.GetString("SaveData"), "v1");
  EXPECT_EQ(after.GetString("SaveData_previous"), "v0");
  EXPECT_FALSE(after.HasKey("Unsaved"));
  EXPECT_EQ(after.GetString("Unsaved"), std::nullopt);
  // The fallback is returned for a missing key only; the next line shows that a stored value wins
  // over it.
  EXPECT_EQ(after.GetString("Unsaved", "fallback"), "fallback");
  EXPECT_EQ(after.GetString("SaveData", "fallback"), "v1");
}

TYPED_TEST(PreferencesStoreContract, DeletionsAreDurableOnlyAfterSave) {
  PreferencesStore& store = this->Store();
  for (const char* key : {"a", "b", "c"}) store.SetString(key, key);
  ASSERT_TRUE(store.Save());

  store.DeleteKey("a");
  // Deleting a key that was never set is allowed and must not disturb the save that follows.
  store.DeleteKey("never-set");
  EXPECT_FALSE(store.HasKey("a"));
  this->Restart();
  // The deletion of "a" was never saved, so the restart brings the key back.
  EXPECT_TRUE(this->Store().HasKey("a"));

  this->Store().DeleteKey("a");
  ASSERT_TRUE(this->Store().Save());
  this->Restart();
  EXPECT_EQ(this->Store().Keys(), (std::vector<std::string>{"b", "c"}));

  // A key set and deleted again after DeleteAll must not come back.
  this->Store().DeleteAll();
  // "b" is still in the saved profile at this point, so its set and delete after DeleteAll must
  // not cancel its removal. Only "d" may remain, both at once and after the restart.
  this->Store().SetString("d", "1");
  this->Store().SetString("b", "2");
  this->Store().DeleteKey("b");
  EXPECT_EQ(this->Store().Keys(), (std::vector<std::string>{"d"}));
  ASSERT_TRUE(this->Store().Save());
  this->Restart();
  EXPECT_EQ(this->Store().Keys(), (std::vector<std::string>{"d"}));

  this->Store().DeleteAll();
  EXPECT_TRUE(this->Store().Keys().empty());
  this->Restart();
  EXPECT_EQ(this->Store().Keys(), (std::vector<std::string>{"d"}));

  // Emptying is not repeated by the saves after it.
  this->Store().DeleteAll();
  this->Store().SetString("SaveData", "v1");
  ASSERT_TRUE(this->Store().Save());
  // Had the second save emptied the profile again, "SaveData" would be gone and only "Later" left.
  this->Store().SetString("Later", "v2");
  ASSERT_TRUE(this->Store().Save());
  this->Restart();
  EXPECT_EQ(this->Store().Keys(), (std::vector<std::string>{"Later", "SaveData"}));
}

// The cases mix quotes, SQL fragments, parameter markers, wildcards, an empty key, an empty value
// and multi-byte text. A store that pasted keys or values into its SQL, or matched keys by
// pattern, would fail on some of them.
TYPED_TEST(PreferencesStoreContract, KeysAndValuesAreStoredLiterally) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"SaveData", "{\"name\":\"Хлоя\",\"text\":\"Привет, мир! Ёжик\"}"},
      {"it's \"quoted\"", "'single' and \"double\" quotes"},
      {"'; DROP TABLE prefs; --", "1); DELETE FROM prefs; --"},
      {"?1", "?2"},
      {"100% _wild_ *", ""},
      {"", "value of the empty key"},
      {"emoji 🎲 ключ", "line one\nline two\ttab \\ backslash"},
  };
  for (const auto& [key, value] : cases) this->Store().SetString(key, value);
  ASSERT_TRUE(this->Store().Save());
  this->Restart();

  std::vector<std::string> expectedKeys;
  for (const auto& [key, value] : cases) {
    EXPECT_EQ(this->Store().GetString(key), value) << "key: " << key;
    expectedKeys.push_back(key);
  }
  // Keys() has to come back in byte order, which is how std::string compares: the empty key first,
  // then "'; DROP...", "100%...", "?1", "SaveData" and so on, with capitals before small letters.
  std::sort(expectedKeys.begin(), expectedKeys.end());
  EXPECT_EQ(this->Store().Keys(), expectedKeys);
}

}  // namespace
