/*
 * Draws uniform numbers from engine_; an empty or reversed range returns min without advancing it.
 */
#include "Platform/Core/Random.h"

#include "Platform/Core/Engine.h"

namespace Platform {

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // This distribution includes both ends, so Range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int> d(min, maxExclusive - 1);
  return d(engine_);
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  std::uniform_real_distribution<float> d(min, max);
  return d(engine_);
}

Random& Random::Get() { return Engine::Current().Rng(); }

}  // namespace Platform
