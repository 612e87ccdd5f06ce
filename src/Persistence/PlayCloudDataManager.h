#pragma once
// The cloud copy of the save record: signs the player in to the game
// services, reads the saved game "game_save_data", offers to adopt it when it
// is further along than the local record, and, once a check found a stored
// copy, uploads every record stored locally (SaveManager::Save calls
// SaveToCloud through its cloud hook).
//
// At most one request (an open with its read or commit) is in flight;
// anything asked meanwhile is dropped, not queued. Flags, in the order they
// change (see docs/cloud-save.md):
//   created:                IsVerificationSave false, isSaveVerification false
//   checked, cloud empty:   true, false  (no uploads)
//   checked, record found:  true, true   (every local store uploads)
//
// The offer window, the strings and the story scene's chapter manager live
// above this folder; the game registers them once with SetPresenter.
#include <functional>
#include <string>
#include <string_view>

#include "Persistence/ICloudSave.h"
#include "Persistence/SaveData.h"
#include "Platform/Core/SingletonMono.h"
#include "Platform/Routines/Routine.h"
#include "Platform/Services/GameServices.h"

namespace Persistence {

class PlayCloudDataManager : public Platform::SingletonMono<PlayCloudDataManager>, public ICloudSave {
  PLATFORM_OBJECT(PlayCloudDataManager, Platform::SingletonMono<PlayCloudDataManager>)

 public:
  static constexpr const char* m_saveFileName = "game_save_data";

  using Callback = std::function<void()>;
  using LoadCallback = std::function<void(const std::string&)>;
  using LoginCallback = std::function<void(bool)>;

  // What the offer needs from the game above this folder.
  struct Presenter {
    // The string table's text for a key.
    std::function<std::string(std::string_view key)> text;
    // The information window with a text and an action button; false when
    // the scene has none.
    std::function<bool(const std::string& text, const std::string& caption, Callback onButton)> open;
    std::function<void()> close;
    // When the story scene is loaded: tells its chapter manager not to write
    // the save path, and answers true.
    std::function<bool()> holdStorySavePath;
  };
  // Once, when the program starts (like a type registration).
  static Presenter SetPresenter(Presenter presenter);

  // A cloud check has delivered its result (with or without a record).
  bool IsVerificationSave = false;

  // The run's manager: the one loaded, else a new object in the active
  // scene carrying one; null only when no scene is loaded.
  static PlayCloudDataManager* Instance();

  bool isProcessing() const { return isProcessing_; }
  const std::string& loadedData() const { return loadedData_; }
  bool isSaveVerification() const override { return isSaveVerification_; }
  bool isAuthenticated() const;
  // The status of the last request that finished ("" before any).
  const std::string& LastStatus() const { return lastStatus_; }

  // Sign in; on success CheckFromCloud(afterFoundProgress), else "Fail Login".
  void Login(Callback afterFoundProgress);
  // Sign in and hand the success flag on; nothing else.
  void LoginWith(LoginCallback afterLoginAction);
  // Read the cloud record and offer it; afterFoundProgress runs only when the
  // player adopts it.
  void CheckFromCloud(Callback afterFoundProgress);
  // Read the cloud text and hand it on (not called when the read fails).
  void LoadFromCloud(LoadCallback afterLoadAction);
  void SaveToCloud(const std::string& dataToSave) override;

 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override;

 private:
  Platform::Routine LoadRoutine(LoadCallback afterLoadAction);
  void OnCloudText(const std::string& text, const Callback& afterFoundProgress);
  void Offer(SaveData cloud, Callback afterFoundProgress);
  void Adopt(SaveData cloud, const Callback& afterFoundProgress);
  void Finish(Platform::SavedGameRequestStatus status);

  bool isProcessing_ = false;
  bool isSaveVerification_ = false;
  std::string loadedData_;
  std::string lastStatus_;
};

}  // namespace Persistence
