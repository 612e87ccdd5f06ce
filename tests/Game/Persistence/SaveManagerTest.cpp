/*
 * Runs SaveManager against a simulated key-value store and checks how the player's record is
 * loaded, saved, recovered and reset. StartRun seeds the store with texts by key,
 * SaveManager::SaveData() then gives the live record, which tests edit in place, and Save turns it
 * into text for the store. DurableValue shows what was committed and GetString what the store
 * holds at the moment, while Restart begins another run over the committed data. Recovery relies
 * on two companion keys: SaveData_previous holds the record the last differing save replaced, and
 * SaveData_unreadable holds a text that could not be fully read.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Persistence/JsonText.h"
#include "Persistence/SaveManager.h"
#include "PersistenceTestSupport.h"
#include "Platform/Backend/SystemInfo.h"
#include "Support/JsonCases.h"

namespace {

using Persistence::SaveData;
using Persistence::SaveManager;
using Persistence::TriggerData;
using PersistenceTest::ReadFile;
using Platform::LogLevel;

// The default of 10 coins equals the coin count of a fresh SaveData, so tests that leave it out
// differ from the defaults only in character, path and playlist.
SaveData Record(int character, std::vector<int32_t> path, int coins = 10) {
  SaveData r;
  r.currentCharacterID = character;
  r.actionDataList = std::move(path);
  r.cointCount = coins;
  r.currentPlaylist.emplace();  // as every record read back holds
  return r;
}

class SaveManagerTest : public PersistenceTest::RunFixture {
 protected:
  // A refused text stored as the record: the previous record is read
  // instead, and the text is kept aside and reported.
  void ExpectTheGoodRecordStays(const std::string& text, const std::string& what) {
    // Character, path and coins all differ from a fresh record, so falling back to the defaults
    // cannot pass for recovering this one.
    const SaveData good = Record(2, {7, 1}, 99);
    StartRun({{"SaveData", text}, {"SaveData_previous", good.ToJsonText()}});
    // The error expected below has to be logged after this point, so the record must be read on
    // the first SaveData() call and not by StartRun. Clearing also keeps a message of an earlier
    // case in a loop from satisfying the check.
    log_.Clear();
    EXPECT_EQ(SaveManager::SaveData(), good) << what;
    // An empty text is unreadable too, but there is nothing to keep a copy of.
    if (!text.empty()) {
      EXPECT_EQ(store_->GetString("SaveData_unreadable"), text) << what;
    }
    EXPECT_TRUE(log_.Contains("Save record SaveData is unreadable", LogLevel::Error)) << what;
  }
};

TEST_F(SaveManagerTest, FirstStartHasTheDefaultsAndTheLanguageOfTheDevice) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"Ukrainian", "ru"}, {"Russian", "ru"}, {"Belarusian", "ru"}, {"English", "en"}, {"German", "en"}};
  for (const auto& [device, language] : cases) {
    // A new run for each device language, because the answer is settled once per run and would
    // otherwise carry over to the next case.
    StartRun();
    Platform::SystemInfo::SetLanguage(device);
    EXPECT_EQ(SaveManager::SaveData(), SaveData());
    EXPECT_EQ(SaveManager::GetLanguage(), language) << device;
    // Settled once: the device changing its mind later does not matter.
    Platform::SystemInfo::SetLanguage("English");
    // In the Ukrainian case the device now says English, yet "ru" has to come back.
    EXPECT_EQ(SaveManager::GetLanguage(), language) << device;
    EXPECT_FALSE(store_->HasKey("SaveData")) << "asking for the language stores nothing";
  }
}

// The slot name is appended to the key after an underscore: "slot1" reads SaveData_slot1, and an
// empty name reads plain SaveData, the same record that is used when no slot was loaded.
TEST_F(SaveManagerTest, LoadReadsTheKeyOfTheSlot) {
  StartRun({{"SaveData", Record(0, {1}).ToJsonText()}, {"SaveData_slot1", Record(2, {5, 5}).ToJsonText()}});
  EXPECT_EQ(SaveManager::SaveData(), Record(0, {1}));
  EXPECT_TRUE(log_.Contains("saveFileName = SaveData", LogLevel::Info));
  SaveManager::Load("slot1");
  // Character and path both differ between the two stored records, so reading the wrong key would
  // show up here and after the switch back.
  EXPECT_EQ(SaveManager::SaveData(), Record(2, {5, 5}));
  EXPECT_TRUE(log_.Contains("saveFileName = SaveData_slot1", LogLevel::Info));
  SaveManager::Load("");
  EXPECT_EQ(SaveManager::SaveData(), Record(0, {1}));
}

TEST_F(SaveManagerTest, AStoredRecordWithoutANewerKeyGetsItsDefault) {
  SaveData stored = Record(1, {3, 4}, 40);
  // Set to true before its key is erased, so the default expected below can only come from the key
  // being absent from the text.
  stored.isReview = true;
  Platform::Json text = stored.ToJson();
  text.erase("isReview");
  StartRun({{"SaveData", text.dump()}});
  SaveData expected = Record(1, {3, 4}, 40);
  EXPECT_EQ(SaveManager::SaveData(), expected);
  // An absent key is the normal state of a record stored before the field existed, so it must not
  // be reported as damage.
  EXPECT_EQ(log_.Count(LogLevel::Warning) + log_.Count(LogLevel::Error), 0) << log_.Dump();
}

TEST_F(SaveManagerTest, SaveStoresThePrettyTextAndSurvivesARestart) {
  StartRun();
  // SaveData() hands out the live record itself; a change made through it reaches the store only
  // with the next Save.
  SaveManager::SaveData().cointCount = 55;
  SaveManager::SaveData().triggerDataList.emplace_back("GAME_OVER", "TRUE");
  ASSERT_TRUE(SaveManager::Save());
  EXPECT_EQ(store_->DurableValue("SaveData"), SaveManager::SaveData().ToJsonText());
  // Copied before the restart, since the live record it is made from is replaced by the one read
  // back.
  const std::string saved = SaveManager::SaveData().ToJsonText();

  Restart();
  EXPECT_EQ(SaveManager::SaveData().ToJsonText(), saved);
  // A change that was not stored is gone after a kill.
  SaveManager::SaveData().cointCount = 1;
  Restart();
  EXPECT_EQ(SaveManager::SaveData().cointCount, 55);
}

TEST_F(SaveManagerTest, EachSaveKeepsTheRecordItReplacesInTheSameCommit) {
  StartRun();
  SaveManager::SaveData().cointCount = 11;
  SaveManager::Save();
  const std::string first = SaveManager::SaveData().ToJsonText();
  EXPECT_FALSE(store_->HasKey("SaveData_previous")) << "nothing was replaced";

  SaveManager::SaveData().cointCount = 12;
  // The backup and the new record have to land in one flush. If the count rose by 2, a kill
  // between the two commits could leave one written without the other.
  const int commits = store_->FlushCount();
  SaveManager::Save();
  EXPECT_EQ(store_->FlushCount(), commits + 1);
  EXPECT_EQ(store_->DurableValue("SaveData_previous"), first);
  EXPECT_EQ(store_->DurableValue("SaveData"), SaveManager::SaveData().ToJsonText());

  // Storing the same text again keeps the older record as the backup.
  SaveManager::Save();
  // Coins are 12 in both the live and the stored record here. Copying the replaced text anyway
  // would overwrite the backup with 12 coins and lose the one with 11.
  EXPECT_EQ(store_->DurableValue("SaveData_previous"), first);

  // Debug slots have no backup of their own.
  SaveManager::SaveData().cointCount = 13;
  SaveManager::Save("slot1");
  // The slot was saved with 13 coins, but the backup still holds the 11 of the first save.
  EXPECT_EQ(store_->DurableValue("SaveData_previous"), first);
  EXPECT_EQ(store_->DurableValue("SaveData_slot1"), SaveManager::SaveData().ToJsonText());
}

TEST_F(SaveManagerTest, AnUnreadableRecordIsKeptAndThePreviousRecordTakesOver) {
  // Cut off where the value of keyCount should follow. The part before it is well formed, but its
  // 40 coins must not be taken over: the record expected below has 33.
  const std::string broken = "{\"cointCount\": 40, \"keyCount\": ";
  const SaveData previous = Record(1, {4, 2}, 33);
  StartRun({{"SaveData", broken}, {"SaveData_previous", previous.ToJsonText()}});

  EXPECT_EQ(SaveManager::SaveData(), previous);
  EXPECT_TRUE(log_.Contains("Save record SaveData is unreadable (not valid JSON", LogLevel::Error)) << log_.Dump();
  EXPECT_TRUE(log_.Contains("continuing from the previous record SaveData_previous", LogLevel::Warning));
  EXPECT_EQ(store_->GetString("SaveData_unreadable"), broken);

  // The next save commits the copy, and the broken text is no backup.
  SaveManager::SaveData().cointCount = 34;
  SaveManager::Save();
  EXPECT_EQ(store_->DurableValue("SaveData_unreadable"), broken);
  // A save normally moves the text it replaces into the backup. Doing so here would put the broken
  // text over the only good record.
  EXPECT_EQ(store_->DurableValue("SaveData_previous"), previous.ToJsonText());
  Restart();
  EXPECT_EQ(SaveManager::SaveData().cointCount, 34);
}

// A key that exists with an empty text counts as damaged, unlike a first start, where the key is
// absent.
TEST_F(SaveManagerTest, AnEmptyRecordTextIsUnreadableAndThePreviousRecordTakesOver) {
  const SaveData previous = Record(1, {4, 2}, 33);
  StartRun({{"SaveData", ""}, {"SaveData_previous", previous.ToJsonText()}});
  EXPECT_EQ(SaveManager::SaveData(), previous);
  EXPECT_TRUE(log_.Contains("Save record SaveData is unreadable (the stored text is empty)", LogLevel::Error))
      << log_.Dump();
  EXPECT_TRUE(log_.Contains("continuing from the previous record SaveData_previous", LogLevel::Warning));

  // The empty text is no backup: the good one stays.
  SaveManager::SaveData().cointCount = 34;
  SaveManager::Save();
  EXPECT_EQ(store_->DurableValue("SaveData_previous"), previous.ToJsonText());
  Restart();
  EXPECT_EQ(SaveManager::SaveData().cointCount, 34);
}

// Being valid JSON is not enough: the array in the first store and the quoted string in the second
// both parse, but neither is a record. The first store has no previous record at all, the second
// an unusable one, and both end with the defaults.
TEST_F(SaveManagerTest, WithoutAReadablePreviousRecordTheDefaultsStay) {
  const std::vector<std::map<std::string, std::string>> stores = {
      {{"SaveData", "[1, 2]"}},
      {{"SaveData", "not json"}, {"SaveData_previous", "\"still not a record\""}},
  };
  for (const auto& durable : stores) {
    StartRun(durable);
    log_.Clear();
    EXPECT_EQ(SaveManager::SaveData(), SaveData());
    // The refused text is kept aside even though there was nothing to recover from.
    EXPECT_EQ(store_->GetString("SaveData_unreadable"), durable.at("SaveData"));
    EXPECT_TRUE(log_.Contains("Save record SaveData: no readable record", LogLevel::Error)) << log_.Dump();
  }
}

TEST_F(SaveManagerTest, NoRefusedJsonReplacesAGoodRecord) {
  for (const TestSupport::JsonCase& c : TestSupport::JsonConformanceCases()) {
    // Only texts that have to be refused matter here; an accepted one gives no reason to fall back
    // to the previous record.
    if (c.accepted) continue;
    ExpectTheGoodRecordStays(c.text, c.name);
  }
}

TEST_F(SaveManagerTest, NoInvalidJsonOfTheSharedSuiteReplacesAGoodRecord) {
  const auto suite = TestSupport::SharedJsonSuite();
  if (!suite) GTEST_SKIP() << TestSupport::SharedJsonSuiteMissing();
  const auto files = TestSupport::SharedJsonSuiteFiles(*suite, "n_");
  // With no files the loop below would check nothing and the test would still pass.
  ASSERT_FALSE(files.empty()) << "the JSON test suite at " << *suite << " is incomplete";
  for (const auto& file : files) {
    const std::string text = ReadFile(file);
    ExpectTheGoodRecordStays(text, file.filename().string());
  }
}

// Damage to one field does not cost the whole record: cointCount falls back to its default of 10
// while keyCount is still read as 5. The original text is set aside because the next save would
// write 10 over "lots".
TEST_F(SaveManagerTest, ARecordReadWithWrongTypesKeepsItsOriginalText) {
  const std::string stored = R"({"cointCount": "lots", "keyCount": 5})";
  StartRun({{"SaveData", stored}});
  EXPECT_EQ(SaveManager::SaveData().cointCount, 10);
  EXPECT_EQ(SaveManager::SaveData().keyCount, 5);
  EXPECT_TRUE(log_.Contains("Save record SaveData: cointCount: expected a whole number", LogLevel::Warning))
      << log_.Dump();
  EXPECT_EQ(store_->GetString("SaveData_unreadable"), stored);
}

TEST_F(SaveManagerTest, NextCharacterKeepsTheEconomyAndSettingsOrEndsTheGame) {
  StartRun();
  SaveData& r = SaveManager::SaveData();
  r = Record(1, {4, 2, 1}, 40);
  // These fields are given recognisable values so that the comparison below can tell what is
  // carried over from what starts afresh.
  r.keyCount = 7;
  r.triggerDataList = {TriggerData("FLAG", "1")};
  r.chatDataList.resize(2);
  r.currentScene = "Life";
  r.nextKeyTime = "2026-12-22T10:00:00";
  r.currentPlaylist = std::vector<std::string>{"theme"};
  r.language = "en";
  r.isReview = r.isCloudSaveOn = true;
  r.isMusicOn = r.isSoundOn = r.isFirstMG = false;
  r.viewedDiaryRecords = 3;
  r.debugeCurrentSave = "slot1";
  SaveManager::NextCharacter();

  // The character moves from 1 to 2. Whatever is not assigned here has to be back at its default:
  // path, triggers, chats, scene, isFirstMG, the diary count and the debug slot.
  SaveData expected;
  expected.currentCharacterID = 2;
  expected.keyCount = 7;
  expected.cointCount = 40;
  expected.nextKeyTime = "2026-12-22T10:00:00";
  expected.currentPlaylist = std::vector<std::string>{"theme"};
  expected.language = "en";
  expected.isReview = expected.isCloudSaveOn = true;
  expected.isMusicOn = expected.isSoundOn = false;
  EXPECT_EQ(SaveManager::SaveData(), expected);
  // NextCharacter stores the record itself; no Save is called here.
  EXPECT_EQ(store_->DurableValue("SaveData"), expected.ToJsonText());

  // The last character: the record stays and gains one flag per call.
  SaveManager::SaveData() = Record(3, {9}, 40);
  SaveManager::NextCharacter();
  SaveManager::NextCharacter();
  SaveData finished = Record(3, {9}, 40);
  // ID 3 has no successor, so character, path and coins stay. The flag is added without looking
  // for an earlier one, hence two equal entries after two calls.
  finished.triggerDataList = {TriggerData("GAME_OVER", "TRUE"), TriggerData("GAME_OVER", "TRUE")};
  EXPECT_EQ(SaveManager::SaveData(), finished);
  EXPECT_EQ(store_->DurableValue("SaveData"), finished.ToJsonText());

  // Replay of the first character: the menu sets -1 first.
  SaveManager::SaveData().currentCharacterID = -1;
  // The usual step of one turns -1 into 0, and the fresh start clears the two GAME_OVER flags left
  // from above.
  SaveManager::NextCharacter();
  EXPECT_EQ(SaveManager::SaveData().currentCharacterID, 0);
  EXPECT_TRUE(SaveManager::SaveData().triggerDataList.empty());
}

TEST_F(SaveManagerTest, ResetKeepsCharacterAndLanguageAndStoresNothing) {
  StartRun();
  SaveManager::SaveData() = Record(2, {3, 3}, 70);
  SaveManager::SaveData().language = "en";
  SaveManager::Save();
  const std::optional<std::string> stored = store_->DurableValue("SaveData");
  // The comparison at the end proves that the stored text was left alone only if there was a text
  // to begin with.
  ASSERT_TRUE(stored.has_value()) << "Save() stored nothing";

  SaveManager::ResetSaveData();
  SaveData expected;
  expected.currentCharacterID = 2;
  expected.language = "en";
  // Reset switches the cloud save on, although the record before it had it off.
  expected.isCloudSaveOn = true;
  EXPECT_EQ(SaveManager::SaveData(), expected);
  // The store still holds the record with 70 coins; the reset one would replace it only at the
  // next save.
  EXPECT_EQ(store_->GetString("SaveData"), stored);
}

TEST_F(SaveManagerTest, RemoveSaveGameDeletesTheRecordAndItsBackup) {
  StartRun();
  SaveManager::SaveData() = Record(1, {2});
  SaveManager::Save();
  // A second, different record is needed: the first save replaces nothing, so only this one
  // creates the backup that the test wants to see deleted.
  SaveManager::SaveData() = Record(1, {3});
  SaveManager::Save();
  SaveManager::Save("slot1");
  ASSERT_TRUE(store_->HasKey("SaveData_previous"));

  SaveManager::RemoveSave("slot1");
  EXPECT_FALSE(store_->DurableValue("SaveData_slot1"));
  EXPECT_EQ(SaveManager::SaveData(), Record(1, {3})) << "RemoveSave leaves the record alone";

  SaveManager::RemoveSaveGame();
  EXPECT_EQ(SaveManager::SaveData(), SaveData());
  EXPECT_FALSE(store_->DurableValue("SaveData"));
  EXPECT_FALSE(store_->DurableValue("SaveData_previous"));
  // Shows that the removal was committed and that no leftover backup brings the old record back.
  Restart();
  EXPECT_EQ(SaveManager::SaveData(), SaveData());
}

// A slot called "previous" would map to the key SaveData_previous, so saving or removing it would
// destroy the backup. "slot1_unreadable" shows that the ending counts too, not just the whole
// name.
TEST_F(SaveManagerTest, SlotNamesOfTheGamesOwnCopiesAreRefused) {
  StartRun({{"SaveData_previous", Record(1, {1}).ToJsonText()}});
  for (const char* slot : {"previous", "unreadable", "slot1_unreadable"}) {
    log_.Clear();
    EXPECT_FALSE(SaveManager::Save(slot));
    SaveManager::RemoveSave(slot);
    EXPECT_TRUE(log_.Contains("is reserved", LogLevel::Error)) << slot;
  }
  EXPECT_EQ(store_->DurableValue("SaveData_previous"), Record(1, {1}).ToJsonText());
  // Checks that the refused saves created no key under any of the three names.
  EXPECT_EQ(store_->Keys(), std::vector<std::string>{"SaveData_previous"});
  // Reading one is harmless, and handy when looking into a damaged profile.
  SaveManager::Load("previous");
  EXPECT_EQ(SaveManager::SaveData(), Record(1, {1}));
}

TEST_F(SaveManagerTest, SaveGameHasTheStoryWriteThePathFirst) {
  StartRun();
  int calls = 0;
  // The callback changes the live record, so SaveGame has to run it before the text is made. Run
  // afterwards, the path would be missing from what Restart reads back.
  SaveManager::SetSavePathWriter([&] {
    ++calls;
    SaveManager::SaveData().actionDataList = {2, 1, 1, 1, 1};
  });
  SaveManager::SaveGame();
  EXPECT_EQ(calls, 1);
  Restart();
  EXPECT_EQ(SaveManager::SaveData().actionDataList, (std::vector<int32_t>{2, 1, 1, 1, 1}));
}

// Collects uploaded texts in order instead of sending them; verification starts off, so a test has
// to switch it on before an upload can happen.
class FakeCloud : public Persistence::ICloudSave {
 public:
  bool verified = false;
  std::vector<std::string> uploads;
  bool isSaveVerification() const override { return verified; }
  void SaveToCloud(const std::string& text) override { uploads.push_back(text); }
};

TEST_F(SaveManagerTest, SaveOffersTheTextToTheCloudOnlyWhenBothAllowIt) {
  StartRun();
  FakeCloud cloud;
  int reached = 0;
  // The cloud is supplied through a function, which lets the test count how often SaveManager asks
  // for it.
  SaveManager::SetCloudSave([&]() -> Persistence::ICloudSave* {
    ++reached;
    return &cloud;
  });
  SaveManager::Save();
  EXPECT_EQ(reached, 0) << "the cloud save is not even reached while the player has it off";
  SaveManager::SaveData().isCloudSaveOn = true;
  // The player allows it now, but the cloud save is not verified yet, so nothing may be uploaded.
  SaveManager::Save();
  EXPECT_TRUE(cloud.uploads.empty());
  cloud.verified = true;
  // The upload does not depend on the local commit: Save reports the failed flush with false, yet
  // the text still goes out, as the only upload of the three saves.
  store_->SetFailFlush(true);
  EXPECT_FALSE(SaveManager::Save());
  ASSERT_EQ(cloud.uploads.size(), 1u);
  EXPECT_EQ(cloud.uploads[0], SaveManager::SaveData().ToJsonText());
}

TEST_F(SaveManagerTest, ARestartStartsANewManager) {
  StartRun();
  SaveManager::SaveData().cointCount = 99;
  // The 99 coins were never saved, so reading 10 shows that the live record does not leak from one
  // run into the next, even though it is reached through static calls.
  StartRun();
  EXPECT_EQ(SaveManager::SaveData().cointCount, 10);
}

TEST_F(SaveManagerTest, CharacterNamesAndDiagnostics) {
  StartRun();
  EXPECT_EQ(SaveManager::GetMainCharacterName(), "CHLOE");
  SaveManager::SaveData().currentCharacterID = 3;
  EXPECT_EQ(SaveManager::GetMainCharacterName(), "TYLER");
  EXPECT_EQ(SaveManager::GetCharacterName(1), "PARRY");
  // IDs run from 0 to 3, so 4 is the first one past the end: it gives an empty name and an error
  // in the log.
  EXPECT_EQ(SaveManager::GetCharacterName(4), "");
  EXPECT_TRUE(log_.Contains("GetCharacterName: 4 names no playable character", LogLevel::Error));

  SaveManager::Instance().DumpSaveData();
  SaveManager::Instance().LogInfo();
  EXPECT_TRUE(
      log_.Contains("Dump save data in json : " + SaveManager::SaveData().ToCompactJsonText(), LogLevel::Warning));
  EXPECT_TRUE(log_.Contains("Savemanager succesfully loaded.", LogLevel::Warning));
}

}  // namespace
