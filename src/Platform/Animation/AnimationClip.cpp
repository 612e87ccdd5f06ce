#include "Platform/Animation/AnimationClip.h"

#include <algorithm>

namespace Platform {

void AnimationCurve::Evaluate(float time, float out[4]) const {
  if (keys.empty()) return;
  auto copy = [&](const AnimationKey& k) { std::copy(k.value, k.value + 4, out); };
  if (time <= keys.front().time) return copy(keys.front());
  if (time >= keys.back().time) return copy(keys.back());
  // The first key after `time`; keys are few, a linear search is fine.
  size_t next = 1;
  while (keys[next].time <= time) ++next;
  const AnimationKey& a = keys[next - 1];
  const AnimationKey& b = keys[next];
  if (constant || b.time <= a.time) return copy(a);
  float t = (time - a.time) / (b.time - a.time);
  for (int i = 0; i < 4; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * t;
}

}  // namespace Platform
