/*
 * Produces a repeatable stream of numbers from a small state: the same seed and order of calls
 * give the same results. The static functions draw from the current engine's generator, so their
 * callers share one stream.
 */
#include "platform/core/Random.h"

#include "platform/core/Engine.h"

namespace vx {

namespace {
uint32_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
}  // namespace

void Random::Seed(uint32_t seed) {
    uint64_t x = seed;
    // Each call advances x, so the words differ even for seed 0; an all-zero state would yield
    // only zeros.
    for (auto& s : s_) s = SplitMix(x);
}

uint32_t Random::NextU32() {
    const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    // Taken before the steps below change this word.
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

float Random::value() {
    // 24 bits map exactly onto floats in [0, 1].
    return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

int Random::Range(int min, int maxExclusive) {
    // An empty range draws nothing, leaving the stream where it was.
    if (maxExclusive <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Lemire's multiply-shift: unbiased enough for game spans and portable.
    const uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
    // For Range(0, 10), a draw of 0x80000000 gives 5.
    return static_cast<int>(min + static_cast<int64_t>(r));
}

float Random::Range(float min, float max) {
    // The maximum can occur, as value() reaches 1.
    return min + (max - min) * value();
}

int Random::RangeInt(int min, int maxExclusive) {
    return Engine::Current().random().Range(min, maxExclusive);
}
float Random::RangeFloat(float min, float max) {
    return Engine::Current().random().Range(min, max);
}
float Random::Value() {
    return Engine::Current().random().value();
}

}  // namespace vx
