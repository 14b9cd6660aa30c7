#pragma once
#include <cstdint>

namespace vx {

// The run's one random generator (xoshiro128**), with its own number mapping so a seed gives the
// same sequence on every platform and standard library.
class Random {
  public:
    explicit Random(uint32_t seed = 1) { Seed(seed); }
    void Seed(uint32_t seed);
    uint32_t NextU32();
    // [0, 1] inclusive, as game engines define it.
    float value();
    // [min, max) for integers (min when max <= min).
    int Range(int min, int maxExclusive);
    // [min, max] inclusive for floats.
    float Range(float min, float max);

    // Engine-style static calls on the current run's generator.
    static int RangeInt(int min, int maxExclusive);
    static float RangeFloat(float min, float max);
    static float Value();

  private:
    uint32_t s_[4] = {};
};

}  // namespace vx
