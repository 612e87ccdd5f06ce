#pragma once
// Random numbers for the game; one generator per run, seeded by --seed.
#include <cstdint>
#include <random>

namespace Platform {

class Random {
 public:
  explicit Random(uint64_t seed = std::random_device{}()) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }
  // [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  // [min, max].
  float Range(float min, float max);
  float Value() { return Range(0.0f, 1.0f); }

  static Random& Get();

 private:
  std::mt19937_64 engine_;
};

}  // namespace Platform
