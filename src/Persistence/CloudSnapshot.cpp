// The automation snapshot's "cloud": the cloud save's state, null while the
// run has no cloud save. Reading it never creates one.
#include "Persistence/PlayCloudDataManager.h"
#include "Persistence/SaveManager.h"
#include "Platform/Automation/Snapshot.h"

namespace Persistence {
namespace {

[[maybe_unused]] const bool snapshotRegistered = [] {
  Platform::Snapshot::RegisterField("cloud", []() -> Platform::Json {
    PlayCloudDataManager* cloud = PlayCloudDataManager::SingletonMono::Instance();
    if (!cloud) return nullptr;
    const bool signedIn = cloud->isAuthenticated();
    const bool uploads =
        SaveManager::SaveData().isCloudSaveOn && cloud->isSaveVerification() && cloud->IsVerificationSave && signedIn;
    return Platform::Json{
        {"signedIn", signedIn},
        {"checked", cloud->IsVerificationSave},
        {"found", cloud->isSaveVerification()},
        {"uploadEnabled", uploads},
        {"inFlight", cloud->isProcessing()},
        {"lastStatus", cloud->LastStatus().empty() ? Platform::Json(nullptr) : Platform::Json(cloud->LastStatus())}};
  });
  return true;
}();

}  // namespace
}  // namespace Persistence
