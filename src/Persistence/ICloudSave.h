#pragma once
// What SaveManager::Save() needs of the cloud save: whether uploads are
// allowed (a cloud check in this run found a stored record) and the upload.
// The cloud manager implements it; SaveManager reaches it through the hook
// SaveManager::SetCloudSave, so the local store never depends on it.
#include <string>

namespace Persistence {

class ICloudSave {
 public:
  virtual ~ICloudSave() = default;

  virtual bool isSaveVerification() const = 0;
  // May drop the text (not signed in, a request in flight); never blocks.
  virtual void SaveToCloud(const std::string& text) = 0;
};

}  // namespace Persistence
