#pragma once
// A development start: when created, if the record names a debug slot
// (debugeCurrentSave), the record is reset and the one stored in that slot
// is loaded; then the story scene opens through the scene loader. The
// scene loader may still be on its way (the persistent scene loads at the
// end of the first frame), so the story opens as soon as it is there.
#include "Platform/Core/Behaviour.h"
#include "Platform/Routines/Routine.h"

namespace SceneFlow {

class DebugeSceneLoader : public Platform::Behaviour {
  PLATFORM_OBJECT(DebugeSceneLoader, Platform::Behaviour)

 protected:
  void Awake() override;

 private:
  Platform::Routine OpenStory();
};

}  // namespace SceneFlow
