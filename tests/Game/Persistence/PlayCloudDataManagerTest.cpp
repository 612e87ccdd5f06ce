// The cloud save against a scripted game-services client: the offer and its
// warning, what a check leaves the flags at, one request at a time, uploads,
// failures, and adopting inside and outside the story scene.
#include <gtest/gtest.h>

#include <string>

#include "Game/Persistence/PersistenceTestSupport.h"
#include "Game/Presentation/StoryUiFixture.h"
#include "GameLogic/ChapterManager.h"
#include "Persistence/PlayCloudDataManager.h"
#include "Persistence/SaveManager.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Prefs/MemoryPreferencesStore.h"
#include "Platform/Prefs/Preferences.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Support/ScriptedGameServices.h"
#include "Text/GameStrings.h"
#include "Windows/InformWindow.h"
#include "Windows/WindowManager.h"

using Persistence::PlayCloudDataManager;
using Persistence::SaveData;
using Persistence::SaveManager;
using Platform::LogLevel;
using Status = Platform::SavedGameRequestStatus;

namespace {

// Builds a record from the two fields that decide which save is ahead, the character and then the
// path. The cloud switch is on and the language fixed in every record.
SaveData Record(int character, std::vector<int32_t> path) {
  SaveData record;
  record.currentCharacterID = character;
  record.actionDataList = std::move(path);
  record.isCloudSaveOn = true;
  record.language = "en";
  return record;
}

// Sets up a UI scene with an in-memory preferences store, scripted game services, the inform
// window and the cloud manager. Tests script the services, run a check, tap the window's button
// and then compare the record in memory with the stored text.
struct CloudSaveTest : StoryUi::Fixture {
  CloudSaveTest() {
    Platform::Preferences::Use(std::make_unique<Platform::MemoryPreferencesStore>());
    // Preferences has taken ownership of the store, so the fixture only borrows it. The cast is
    // valid because this exact type was installed one line earlier.
    store = static_cast<Platform::MemoryPreferencesStore*>(&Platform::Preferences::Store());
    services = &TestSupport::ScriptedGameServices::Install();
    auto* windows = Rect("Windows", Canvas("WindowsCanvas", 20), {540, 960}, {1080, 1920});
    windows->AddComponent<Windows::WindowManager>();
    inform = MakeWindow<Windows::InformWindow>(windows, "InformWindow");
    inform->text = Rect("Text", inform->gameObject(), {400, 400}, {700, 300})->AddComponent<Platform::Text>();
    inform->button = Rect("Action", inform->gameObject(), {400, 100}, {400, 120}, false);
    inform->button->AddComponent<Platform::Image>();
    Platform::Ref<Windows::InformWindow> self(inform);
    // The button is wired to the same OnClickButton that TapButton calls directly, so both ways
    // lead through the window's own handler.
    inform->button->AddComponent<Platform::Button>()->onClick.AddListener([self] { self->OnClickButton(); });
    inform->buttonText = Rect("Caption", inform->button.get(), {200, 60}, {380, 100})->AddComponent<Platform::Text>();
    // The manager comes last, when the store, the services and the window are already in place.
    cloud = Platform::GameObject::Create("Cloud")->AddComponent<PlayCloudDataManager>();
  }

  // A signed-in player whose cloud holds `text` ("" for no saved game).
  void SignedIn(const std::string& text) {
    services->signedIn = true;
    // An empty text adds no saved game, but it does not remove one set earlier either.
    if (!text.empty()) services->games[PlayCloudDataManager::m_saveFileName] = text;
  }
  // Requests finish over later frames, so half a second is run before a test looks at the result.
  // The callback counts adoptions, not completed checks.
  void Check() {
    cloud->CheckFromCloud([this] { ++adopted; });
    Seconds(0.5f);
  }
  // Reads the text in the preferences store, which can differ from SaveManager::SaveData(), the
  // record in memory.
  std::string Stored() const { return store->GetString(SaveManager::playerPrefsSaveKey, ""); }
  void TapButton() {
    inform->OnClickButton();
    Seconds(0.5f);
  }

  Platform::LogCapture log;
  Platform::MemoryPreferencesStore* store = nullptr;
  TestSupport::ScriptedGameServices* services = nullptr;
  Windows::InformWindow* inform = nullptr;
  PlayCloudDataManager* cloud = nullptr;
  int adopted = 0;
};

// Follows the whole path of an offer: check, offer, warning, adoption. Nothing changes before the
// second tap.
TEST_F(CloudSaveTest, ARecordAheadIsOfferedWithItsCharacterAndChapterAndAdoptedAfterTheWarning) {
  SaveManager::SetSaveData(Record(0, {3, 10}));
  // The cloud is ahead because the first step decides: 5 against 3, whatever follows.
  SignedIn(Record(0, {5, 2}).ToJsonText());
  Check();
  ASSERT_TRUE(inform->IsOpened());
  const std::string offer = inform->text->text();
  EXPECT_NE(offer.find(Text::GameStrings::GetString("INFORM_WINDOW_SAVE_CLOUD_FOUND")), std::string::npos) << offer;
  // The chapter shown is the first step of the cloud path, here 5, and character 0 appears under
  // the name stored for "CHLOE".
  EXPECT_NE(offer.find("<color=teal>" + Text::GameStrings::GetString("CHLOE") + "\n" +
                       Text::GameStrings::GetString("CHAPTER") + " 5</color>"),
            std::string::npos)
      << offer;
  EXPECT_EQ(inform->buttonText->text(), Text::GameStrings::GetString("INFORM_WINDOW_SAVE_CLOUD_USE"));
  EXPECT_TRUE(cloud->IsVerificationSave);
  EXPECT_TRUE(cloud->isSaveVerification());

  TapButton();  // the local path is not empty: the warning first
  EXPECT_EQ(inform->text->text(), Text::GameStrings::GetString("INFORM_WINDOW_SAVE_CLOUD_WARNING"));
  EXPECT_EQ(SaveManager::SaveData().actionDataList, (std::vector<int32_t>{3, 10}));
  EXPECT_EQ(adopted, 0);

  TapButton();
  EXPECT_EQ(SaveManager::SaveData().actionDataList, (std::vector<int32_t>{5, 2}));
  EXPECT_TRUE(SaveManager::SaveData().isCloudSaveOn);
  // The adopted path must be in the preferences too, in the indented form of the record, so a
  // restart would find it.
  EXPECT_NE(Stored().find("\"actionDataList\": [\n        5,\n        2\n    ]"), std::string::npos) << Stored();
  EXPECT_EQ(adopted, 1);
  EXPECT_FALSE(inform->IsOpened());
}

TEST_F(CloudSaveTest, AFreshInstallAdoptsWithOneTapAndClosingTheOfferKeepsTheLocalRecord) {
  // An empty local path means there is no progress to lose, so the warning step is skipped and one
  // tap adopts.
  SaveManager::SetSaveData(Record(0, {}));
  SignedIn(Record(1, {2, 4}).ToJsonText());
  Check();
  ASSERT_TRUE(inform->IsOpened());
  inform->Close();  // closed without the button: nothing changes
  Seconds(0.5f);
  EXPECT_EQ(SaveManager::SaveData().currentCharacterID, 0);
  EXPECT_EQ(adopted, 0);

  PlayCloudDataManager* again = cloud;
  // Closing the offer does not use it up: a new check makes the same offer again.
  again->CheckFromCloud([this] { ++adopted; });
  Seconds(0.5f);
  TapButton();
  EXPECT_EQ(SaveManager::SaveData().currentCharacterID, 1);
  EXPECT_EQ(SaveManager::SaveData().actionDataList, (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(adopted, 1);
}

// Character 1 is ahead of character 0 even with an empty path, because characters are compared
// first. Without a first step there is no chapter to name.
TEST_F(CloudSaveTest, ARecordAheadByCharacterWithNoPositionNamesNoChapter) {
  SaveManager::SetSaveData(Record(0, {4, 1}));
  SignedIn(Record(1, {}).ToJsonText());
  Check();
  ASSERT_TRUE(inform->IsOpened());
  const std::string offer = inform->text->text();
  EXPECT_NE(offer.find("<color=teal>" + Text::GameStrings::GetString("PARRY") + "</color>"), std::string::npos)
      << offer;
  EXPECT_EQ(offer.find(Text::GameStrings::GetString("CHAPTER")), std::string::npos) << offer;
}

TEST_F(CloudSaveTest, ARecordEqualOrBehindIsNotOfferedAndUploadsStart) {
  // One record is equal and one is behind: in {2, 40} the 2 already loses against 3, and the 40 no
  // longer matters.
  for (const SaveData& other : {Record(0, {3, 10}), Record(0, {2, 40})}) {
    SaveManager::SetSaveData(Record(0, {3, 10}));
    // Reset for each round, so the second record cannot pass on the flag the first one left.
    cloud->IsVerificationSave = false;
    SignedIn(other.ToJsonText());
    Check();
    EXPECT_FALSE(inform->IsOpened()) << other.ToCompactJsonText();
    EXPECT_TRUE(cloud->isSaveVerification());
  }
  SaveManager::SaveData().cointCount = 77;
  // The checks above may not be counted as uploads, so the test compares against the number of
  // commits just before the save.
  const int before = services->commits;
  ASSERT_TRUE(SaveManager::Save());
  Seconds(0.2f);
  ASSERT_EQ(services->commits, before + 1);
  // The upload is the complete record as indented text, including the coin count changed in memory
  // just before.
  EXPECT_EQ(services->committed.back(), SaveManager::SaveData().ToJsonText());
  EXPECT_EQ(Platform::Snapshot::Take()["cloud"], (Platform::Json{{"signedIn", true},
                                                                 {"checked", true},
                                                                 {"found", true},
                                                                 {"uploadEnabled", true},
                                                                 {"inFlight", false},
                                                                 {"lastStatus", "Success"}}));
}

// The check itself succeeds, so IsVerificationSave is set, but with no record found
// isSaveVerification() stays false and saves remain local.
TEST_F(CloudSaveTest, AnEmptyCloudOffersNothingAndLocalSavesDoNotUpload) {
  SaveManager::SetSaveData(Record(0, {3, 10}));
  SignedIn("");
  Check();
  EXPECT_FALSE(inform->IsOpened());
  EXPECT_TRUE(cloud->IsVerificationSave);
  EXPECT_FALSE(cloud->isSaveVerification());
  ASSERT_TRUE(SaveManager::Save());
  Seconds(0.2f);
  EXPECT_EQ(services->commits, 0);
  EXPECT_TRUE(log.Contains("No Data saved to the cloud")) << log.Dump();
}

TEST_F(CloudSaveTest, OneRequestAtATime) {
  SaveManager::SetSaveData(Record(0, {3, 10}));
  SignedIn(Record(0, {1}).ToJsonText());
  Check();  // a record found: uploads are on
  // Ten frames of delay keep the first request open while the save and the second check are made.
  services->delayFrames = 10;
  cloud->CheckFromCloud([] {});
  EXPECT_TRUE(cloud->isProcessing());
  // Read after the first request has begun, so an unchanged number shows that neither later call
  // opened the saved game.
  const int opens = services->opens;
  ASSERT_TRUE(SaveManager::Save());  // stored locally; the upload is dropped
  cloud->CheckFromCloud([] {});      // and so is a second check
  EXPECT_EQ(services->opens, opens);
  EXPECT_EQ(Platform::Snapshot::Take()["cloud"]["inFlight"], true);
  Seconds(0.5f);
  EXPECT_FALSE(cloud->isProcessing());
  // The dropped upload is not queued: once the request has ended there is still no commit, while
  // the local text is stored.
  EXPECT_EQ(services->commits, 0);
  EXPECT_NE(Stored(), "");
}

// Goes through failures at opening, reading, parsing, committing and signing in. After the opening
// and commit failures the manager must be free for another request.
TEST_F(CloudSaveTest, FailuresAreLoggedByNameAndLeaveTheFlags) {
  SaveManager::SetSaveData(Record(0, {3, 10}));
  SignedIn(Record(0, {5}).ToJsonText());
  std::string handed = "not called";
  for (Status failure : {Status::FolderMissing, Status::PermissionDenied}) {
    services->openStatus = failure;
    cloud->LoadFromCloud([&](const std::string& text) { handed = text; });
    Seconds(0.2f);
    EXPECT_FALSE(cloud->isProcessing());
    // On failure the callback is not called at all, so a caller cannot mistake an error for an
    // empty save.
    EXPECT_EQ(handed, "not called");
    EXPECT_TRUE(log.Contains(std::string("Error opening Saved Game ") + Platform::SavedGameRequestStatusName(failure)))
        << log.Dump();
  }
  services->openStatus = Status::Success;
  // Opening now succeeds and reading fails, which must leave both flags off just like a failed
  // opening.
  services->readStatus = Status::CorruptData;
  Check();
  EXPECT_FALSE(cloud->IsVerificationSave);
  EXPECT_FALSE(cloud->isSaveVerification());
  EXPECT_TRUE(log.Contains("CorruptData")) << log.Dump();

  // A text that is no record: no offer, and the next local store replaces it.
  services->readStatus = Status::Success;
  services->games[PlayCloudDataManager::m_saveFileName] = "not json";
  Check();
  EXPECT_FALSE(inform->IsOpened());
  EXPECT_TRUE(log.Contains("is not a save record")) << log.Dump();

  services->commitStatus = Status::InternalError;
  // Save() reports success although the upload fails, because its result concerns the local store.
  // The logged commit error also shows that uploads were on after the unreadable text.
  ASSERT_TRUE(SaveManager::Save());
  Seconds(0.2f);
  EXPECT_TRUE(log.Contains("Error Saving InternalError")) << log.Dump();
  EXPECT_FALSE(cloud->isProcessing());

  services->signInSucceeds = false;
  services->signedIn = false;
  cloud->Login([] {});
  Seconds(0.2f);
  EXPECT_TRUE(log.Contains("Fail Login")) << log.Dump();
}

TEST_F(CloudSaveTest, AdoptingInTheStorySceneIsStoredWhenTheSceneIsLeftNotAtOnce) {
  SaveManager::SetSaveData(Record(0, {3, 10}));
  // Writes a known text straight to the store, so any later change to it must come from adopting
  // or from leaving the scene.
  store->SetString(SaveManager::playerPrefsSaveKey, SaveManager::SaveData().ToJsonText());
  const std::string before = Stored();
  // A living ChapterManager is what puts this run in the story scene; the frame after it lets the
  // component start.
  auto* chapters = Platform::GameObject::Create("Chapters")->AddComponent<GameLogic::ChapterManager>();
  Frames(1);
  SignedIn(Record(0, {5, 2}).ToJsonText());
  Check();
  // The local path is not empty, so the first tap only brings up the warning and the second one
  // adopts.
  TapButton();
  TapButton();
  EXPECT_EQ(adopted, 1);
  EXPECT_TRUE(chapters->isNotSave);
  EXPECT_EQ(Stored(), before);  // not stored at once
  // Leaving the scene stores the game through the chapter manager, which
  // keeps the adopted path.
  SaveManager::SaveGame();
  EXPECT_EQ(SaveManager::SaveData().actionDataList, (std::vector<int32_t>{5, 2}));
  EXPECT_NE(Stored().find("        5,\n        2\n"), std::string::npos) << Stored();
}

}  // namespace
