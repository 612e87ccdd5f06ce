/*
 * Reads the saved game from the game services, offers it when it compares greater than the local
 * record, and uploads local records. A check runs from CheckFromCloud through LoadFromCloud and
 * LoadRoutine to OnCloudText, then Offer and, once the player agrees, Adopt. Loads and uploads
 * share isProcessing_, which is raised when a request starts and lowered by Finish. Callbacks hold
 * a Ref to the manager and test it first, since the object may be gone when the answer arrives.
 * Windows and strings are reached through the presenter hooks.
 */
#include "Persistence/PlayCloudDataManager.h"

#include "Persistence/ApplicationPauseSaver.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/UI/Utf8.h"

namespace Persistence {

using Platform::GameServices;
using Status = Platform::SavedGameRequestStatus;

namespace {

PlayCloudDataManager::Presenter& PresenterSlot() {
  // Built on first use, so SetPresenter can be called during static initialisation, whatever order
  // the source files are initialised in.
  static PlayCloudDataManager::Presenter presenter;
  return presenter;
}

std::string Text(std::string_view key) {
  const auto& text = PresenterSlot().text;
  // Without a text hook the key itself is shown, so the offer can still be put together.
  return text ? text(key) : std::string(key);
}

// Every local store is offered to the run's cloud save (made on demand).
const bool registered = [] {
  // Only the lambda is handed over during static initialisation. Instance() runs when the lambda
  // is called, as it needs the engine, and it can return null while there is no active scene.
  SaveManager::SetCloudSave([]() -> ICloudSave* { return PlayCloudDataManager::Instance(); });
  return true;
}();

}  // namespace

REGISTER_TYPE(PlayCloudDataManager) { type.Field("IsVerificationSave", &PlayCloudDataManager::IsVerificationSave); }

// Hands back the hooks that were set before, so a caller can put them back later.
PlayCloudDataManager::Presenter PlayCloudDataManager::SetPresenter(Presenter presenter) {
  Presenter previous = std::move(PresenterSlot());
  PresenterSlot() = std::move(presenter);
  return previous;
}

PlayCloudDataManager* PlayCloudDataManager::Instance() {
  if (PlayCloudDataManager* found = SingletonMono::Instance()) return found;
  if (!Platform::Engine::Current().Scenes().GetActiveScene()) return nullptr;
  PlayCloudDataManager* made =
      Platform::GameObject::Create("PlayCloudDataManager")->AddComponent<PlayCloudDataManager>();
  SetInstance(made);
  return made;
}

void PlayCloudDataManager::Awake() {
  Platform::GameServicesClient& client = GameServices::Client();
  client.Configure(true, false);
  Platform::Engine::Current().Service<GameServices>().activated = true;
  isSaveVerification_ = false;
}

void PlayCloudDataManager::OnApplicationPause(bool paused) {
  // The pause saver of the persistent scene stores already; one store a pause.
  if (paused && !Platform::FindObjectOfType<ApplicationPauseSaver>()) SaveManager::SaveGame();
}

bool PlayCloudDataManager::isAuthenticated() const { return GameServices::Client().IsAuthenticated(); }

// A failed sign-in is only logged; afterFoundProgress is then dropped without being called.
void PlayCloudDataManager::Login(Callback afterFoundProgress) {
  Platform::Ref<PlayCloudDataManager> self(this);
  GameServices::Client().Authenticate([self, afterFoundProgress](bool success) {
    if (!self) return;
    if (success)
      self->CheckFromCloud(afterFoundProgress);
    else
      Platform::Log::Info("Fail Login");
  });
}

void PlayCloudDataManager::LoginWith(LoginCallback afterLoginAction) {
  // Captures no Ref to the manager because the callback touches none of its members, so it reports
  // back even if the manager is gone by then.
  GameServices::Client().Authenticate([afterLoginAction](bool success) {
    if (afterLoginAction) afterLoginAction(success);
  });
}

void PlayCloudDataManager::CheckFromCloud(Callback afterFoundProgress) {
  // LoadFromCloud tests the same again, as it can be called on its own. In both, a refused call
  // returns silently and its callback never runs.
  if (!isAuthenticated() || isProcessing_) return;
  Platform::Ref<PlayCloudDataManager> self(this);
  LoadFromCloud([self, afterFoundProgress](const std::string& text) {
    if (self) self->OnCloudText(text, afterFoundProgress);
  });
}

void PlayCloudDataManager::LoadFromCloud(LoadCallback afterLoadAction) {
  if (!isAuthenticated() || isProcessing_) return;
  StartCoroutine(LoadRoutine(std::move(afterLoadAction)));
}

// Starts the request, then waits frame by frame until Finish lowers isProcessing_. The callbacks
// do the work: success lets the loop end and the text be handed on, while failure stops the
// coroutine so that the action is not called.
Platform::Routine PlayCloudDataManager::LoadRoutine(LoadCallback afterLoadAction) {
  isProcessing_ = true;
  Platform::Log::Info("Loading game progress from the cloud.");
  Platform::Ref<PlayCloudDataManager> self(this);
  GameServices::Client().OpenWithAutomaticConflictResolution(
      m_saveFileName, Platform::DataSource::ReadCacheOrNetwork,
      Platform::ConflictResolutionStrategy::UseLongestPlaytime,
      [self](Status status, Platform::SavedGameMetadata game) {
        if (!self) return;
        if (status != Status::Success) {
          Platform::Log::Warning("Error opening Saved Game {0}", SavedGameRequestStatusName(status));
          // Stops LoadRoutine before Finish lowers the flag. With Finish alone, the wait would end
          // and afterLoadAction would run as if the read had succeeded. It stops every coroutine
          // of this component, so a new one added here would end too.
          self->StopAllCoroutines();
          self->Finish(status);
          return;
        }
        GameServices::Client().ReadBinaryData(game, [self](Status read, std::vector<uint8_t> bytes) {
          if (!self) return;
          std::string text(bytes.begin(), bytes.end());
          if (read == Status::Success && !Platform::Utf8::IsValid(text)) {
            Platform::Log::Error("Cloud save: {0} is not UTF-8 text; the local record stays", m_saveFileName);
            // Turns a successful read of unusable bytes into a failure, so it takes the error
            // branch below and LastStatus() reports it.
            read = Status::CorruptData;
          }
          if (read != Status::Success) {
            Platform::Log::Warning("Error reading Saved Game {0}", SavedGameRequestStatusName(read));
            self->StopAllCoroutines();
          } else if (text.empty()) {
            Platform::Log::Info("No Data saved to the cloud");
          } else {
            self->loadedData_ = std::move(text);
          }
          self->Finish(read);
        });
      });
  while (isProcessing_) co_await Platform::NextFrame();
  // The flag is already down here, so the action may start a new request of its own.
  if (afterLoadAction) afterLoadAction(loadedData_);
}

// The one place that ends a request. Each path through the callbacks must reach it while the
// manager lives; a path that did not would leave isProcessing_ set, and all later loads and
// uploads would be dropped.
void PlayCloudDataManager::Finish(Status status) {
  lastStatus_ = SavedGameRequestStatusName(status);
  isProcessing_ = false;
}

// Gets here only after a successful read. IsVerificationSave is set even for an empty text, but
// isSaveVerification_ needs a text to have been found.
void PlayCloudDataManager::OnCloudText(const std::string& text, const Callback& afterFoundProgress) {
  IsVerificationSave = true;
  if (text.empty()) return;
  SaveData cloud;
  SaveData::ReadResult read = cloud.ReadJsonText(text);
  for (const std::string& warning : read.warnings)
    Platform::Log::Warning("Cloud save {0}: {1}", m_saveFileName, warning);
  // Set before the result of the read is tested, so that a record that cannot be read still allows
  // the uploads that replace it.
  isSaveVerification_ = true;
  if (!read.read) {
    // Nothing in it can be used; the next local store replaces it.
    Platform::Log::Error("Cloud save: {0} is not a save record ({1}); the local record stays", m_saveFileName,
                         read.error);
    return;
  }
  // A cloud record that does not compare greater, an equal one included, is not offered, and the
  // local record stays without a message.
  if (!(cloud > SaveManager::SaveData())) return;
  if (SaveManager::GetCharacterName(cloud.currentCharacterID).empty()) {
    Platform::Log::Error("Cloud save: {0} names character {1}, which does not exist; it is not offered", m_saveFileName,
                         cloud.currentCharacterID);
    return;
  }
  Offer(std::move(cloud), afterFoundProgress);
}

// Builds the text and opens the window; nothing is changed until a button is pressed. With 3 as
// the first entry of actionDataList, the coloured part is the character's name, a line break and
// the CHAPTER text followed by " 3".
void PlayCloudDataManager::Offer(SaveData cloud, Callback afterFoundProgress) {
  // A record ahead by character only, with no position yet, names no chapter.
  std::string text = Text("INFORM_WINDOW_SAVE_CLOUD_FOUND") + "\n<color=teal>" +
                     Text(SaveManager::GetCharacterName(cloud.currentCharacterID));
  if (!cloud.actionDataList.empty()) text += "\n" + Text("CHAPTER") + " " + std::to_string(cloud.actionDataList[0]);
  text += "</color>";
  const Presenter& presenter = PresenterSlot();
  if (!presenter.open) {
    Platform::Log::Error("Cloud save: there is no window to offer the cloud record in");
    return;
  }
  Platform::Ref<PlayCloudDataManager> self(this);
  // Holds the record and the callback by value, because the button is pressed after Offer has
  // returned.
  auto onUse = [self, cloud, afterFoundProgress] {
    if (!self) return;
    // Looks at the local record when the button is pressed, not when the offer was made. If it has
    // a position to lose, a second window asks for confirmation; otherwise the cloud record is
    // adopted at once.
    if (SaveManager::SaveData().actionDataList.empty()) {
      self->Adopt(cloud, afterFoundProgress);
      return;
    }
    PresenterSlot().open(Text("INFORM_WINDOW_SAVE_CLOUD_WARNING"), Text("INFORM_WINDOW_SAVE_CLOUD_USE"),
                         [self, cloud, afterFoundProgress] {
                           if (self) self->Adopt(cloud, afterFoundProgress);
                         });
  };
  if (!presenter.open(text, Text("INFORM_WINDOW_SAVE_CLOUD_USE"), onUse))
    Platform::Log::Error("Cloud save: there is no window to offer the cloud record in");
}

void PlayCloudDataManager::Adopt(SaveData cloud, const Callback& afterFoundProgress) {
  // Set before the record is handed over, so the flag is part of what becomes the current record
  // and is stored.
  cloud.isCloudSaveOn = true;
  SaveManager::SetSaveData(std::move(cloud));
  const Presenter& presenter = PresenterSlot();
  // In the story scene the chapter manager would write its old position over
  // the adopted one when the scene is left; it is stored from there instead.
  if (!(presenter.holdStorySavePath && presenter.holdStorySavePath())) SaveManager::Save();
  if (presenter.close) presenter.close();
  if (afterFoundProgress) afterFoundProgress();
}

// Drops the text when signed out, busy or before a check has delivered its result. Whether a
// record was found is not tested here; callers can ask isSaveVerification() for that.
void PlayCloudDataManager::SaveToCloud(const std::string& dataToSave) {
  if (!isAuthenticated() || isProcessing_ || !IsVerificationSave) return;
  isProcessing_ = true;
  // Set before the upload has succeeded, so loadedData() shows the text last offered for upload
  // even if the request then fails.
  loadedData_ = dataToSave;
  Platform::Ref<PlayCloudDataManager> self(this);
  GameServices::Client().OpenWithAutomaticConflictResolution(
      m_saveFileName, Platform::DataSource::ReadCacheOrNetwork,
      Platform::ConflictResolutionStrategy::UseLongestPlaytime,
      [self, dataToSave](Status status, Platform::SavedGameMetadata game) {
        if (!self) return;
        if (status != Status::Success) {
          Platform::Log::Warning("Error opening Saved Game {0}", SavedGameRequestStatusName(status));
          self->Finish(status);
          return;
        }
        GameServices::Client().CommitUpdate(
            game, Platform::SavedGameMetadataUpdate{}, std::vector<uint8_t>(dataToSave.begin(), dataToSave.end()),
            [self](Status commit, Platform::SavedGameMetadata) {
              if (!self) return;
              // A failed commit is logged and kept in LastStatus(), but not tried again; the text
              // goes up only with a later call.
              if (commit != Status::Success)
                Platform::Log::Warning("Error Saving {0}", SavedGameRequestStatusName(commit));
              self->Finish(commit);
            });
      });
}

}  // namespace Persistence
