/*
 * Interpolates linearly between the two bounds with a fresh random factor.
 */
#include "GameLogic/ActionRandomDelay.h"

#include "Platform/Core/Random.h"

namespace GameLogic {

REGISTER_TYPE(ActionRandomDelay) { type.Field("maxDelay", &ActionRandomDelay::maxDelay); }

// With delay 2, maxDelay 6 and a draw of 0.25 the result is 3.
float ActionRandomDelay::GetDelay() { return delay + (maxDelay - delay) * Platform::Random::Get().Range(0.0f, 1.0f); }

}  // namespace GameLogic
