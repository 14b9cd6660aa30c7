/*
 * Checks the Random generator, first on its own from fixed seeds and then through Engine, which
 * seeds it from the config or the settings. Because the seeds are fixed, the checks on spread and
 * extremes see the same draws in each run and do not fail by chance.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/core/Core.h"

namespace vx {
namespace {

EngineConfig Seeded(uint32_t seed) {
    EngineConfig c;
    c.seed = seed;
    return c;
}

// Draws from the caller's generator, so a second call goes on from where the first stopped.
std::vector<uint32_t> Draws(Random& r, int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.NextU32());
    return out;
}

TEST(RandomTest, SameSeedSameSequenceDifferentSeedDifferentSequence) {
    Random a(42), b(42), c(43);
    const auto da = Draws(a, 64);
    EXPECT_EQ(da, Draws(b, 64));
    EXPECT_NE(da, Draws(c, 64));
    // By now a is 64 draws in; seeding again must take it back to the start.
    a.Seed(42);
    EXPECT_EQ(Draws(a, 64), da);
}

TEST(RandomTest, ZeroSeedStillGivesAWorkingGenerator) {
    Random zero(0);
    const auto z = Draws(zero, 8);
    // Rules out a generator stuck at zero; the next check rules out one that repeats its first
    // value.
    EXPECT_NE(z, std::vector<uint32_t>(8, 0u));
    EXPECT_NE(z[0], z[1]);
}

TEST(RandomTest, IntegerRangeExcludesItsMaximum) {
    Random r(7);
    struct Case {
        int min, max;
    };
    for (Case c : {Case{0, 2}, Case{-3, 3}, Case{10, 11}, Case{0, 10}}) {
        // One counter for each possible value: {-3, 3} has six, and -3 lands in slot 0.
        std::vector<int> seen(static_cast<size_t>(c.max - c.min), 0);
        for (int i = 0; i < 4000; ++i) {
            const int v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            ++seen[static_cast<size_t>(v - c.min)];
        }
        // Every value turns up, none far from its share.
        const double share = 4000.0 / static_cast<double>(seen.size());
        // For {0, 10} the share is 4000 / 10 = 400, so each count must lie between 300 and 500.
        for (int n : seen) EXPECT_NEAR(n, share, share * 0.25) << c.min << ".." << c.max;
    }
    // An empty or reversed range gives back its minimum.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    for (int i = 0; i < 1000; ++i) {
        // This span is 2^32 - 1, too wide for an int, so max - min in plain int arithmetic would
        // overflow.
        const int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(RandomTest, FloatRangeStaysInsideItsInclusiveBounds) {
    Random r(9);
    // Each starts at the opposite end, so the first draw replaces both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float w = r.Range(-2.0f, 3.0f);
        ASSERT_GE(w, -2.0f);
        ASSERT_LE(w, 3.0f);
    }
    // Of 20000 even draws about 20 fall below 0.001, and as many above 0.999.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(r.Range(4.0f, 4.0f), 4.0f);
}

TEST(RandomTest, EachRunIsSeededFromItsConfigOrSettings) {
    std::vector<int> first, second, third;
    {
        Engine engine(Seeded(1234));
        // The static call here and engine.random() below must share one generator for the
        // sequences to match.
        for (int i = 0; i < 16; ++i) first.push_back(Random::RangeInt(0, 1000));
    }
    {
        Engine engine(Seeded(1234));
        for (int i = 0; i < 16; ++i) second.push_back(engine.random().Range(0, 1000));
    }
    {
        EngineConfig config;
        // The same seed, given as a setting in place of the config field.
        config.settingsOverrides = {{"seed", 1234}};
        Engine engine(config);
        for (int i = 0; i < 16; ++i) third.push_back(Random::RangeInt(0, 1000));
    }
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, third);
    // Stays alive while the static calls below draw from it.
    Engine other(Seeded(99));
    std::vector<int> fourth;
    for (int i = 0; i < 16; ++i) fourth.push_back(Random::RangeInt(0, 1000));
    EXPECT_NE(first, fourth);
}

}  // namespace
}  // namespace vx
