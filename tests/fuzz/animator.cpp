// Animator controller files: any text gives a controller or none, never an
// exception or a crash.
#include "FuzzSupport.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Core/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::Quiet();
  static Platform::Engine engine;
  auto controller = Platform::AnimatorController::Parse(Fuzz::Text(data, size), "Animators/Fuzz");
  if (controller && controller->FindState("") >= 0) Fuzz::Fail("a state without a name");
  return 0;
}
