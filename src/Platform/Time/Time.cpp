/*
 * Reads the current engine's time state anew on each call and keeps no copy, so values follow
 * whichever engine is current.
 */
#include "Platform/Time/Time.h"

#include "Platform/Core/Engine.h"

namespace Platform {

float Time::deltaTime() { return Engine::Current().TimeData().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Current().TimeData().unscaledDeltaTime; }
double Time::time() { return Engine::Current().TimeData().time; }
double Time::unscaledTime() { return Engine::Current().TimeData().unscaledTime; }
float Time::timeScale() { return Engine::Current().TimeData().timeScale; }
// A negative scale becomes 0: scaled time can stop but not run backwards.
void Time::SetTimeScale(float scale) { Engine::Current().TimeData().timeScale = scale < 0 ? 0 : scale; }
int64_t Time::frameCount() { return Engine::Current().TimeData().frameCount; }

}  // namespace Platform
