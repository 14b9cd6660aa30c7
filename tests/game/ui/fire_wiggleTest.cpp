/*
 * Watches fire_wiggle drive a ParticleSystem on the same object. The first step stores the
 * emitter's own settings; after a steady spell the emission dies down, then jumps above its own
 * rate and starts easing back. The moment of the flare varies, so the tests step frame by frame
 * and look for the jump instead of expecting it on a fixed frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/ui/fire_wiggle.h"
#include "platform/render/ParticleSystem.h"
#include "tests/game/ui/UiFixture.h"

namespace vx::testing {
namespace {

class fire_wiggleTest : public UiFixture {
  protected:
    fire_wiggle* Fire() {
        GameObject* g = Make("Fire");
        g->transform()->SetLocalPosition({3, 0, 1});
        ps = g->AddComponent<ParticleSystem>();
        ps->emissionRate = 100;
        ps->startSpeed = 2;
        ps->startLifetime = 1;
        ps->startSize = 0.5f;
        return g->AddComponent<fire_wiggle>();
    }
    ParticleSystem* ps = nullptr;
};

TEST_F(fire_wiggleTest, TakesTheEmittersSettingsAndAPaceWhenTheSceneStarts) {
    fire_wiggle* f = Fire();
    engine.Step();
    EXPECT_FLOAT_EQ(f->initial_emission_rate, 100);
    EXPECT_FLOAT_EQ(f->initial_start_speed, 2);
    EXPECT_FLOAT_EQ(f->initial_lifetime, 1);
    EXPECT_FLOAT_EQ(f->initial_size, 0.5f);
    EXPECT_EQ(f->initial_position, (Vector3{3, 0, 1}));
    // The value is random, so just its range can be checked: a quarter either side of 1.
    EXPECT_GE(f->randomizer, 0.75f);
    EXPECT_LE(f->randomizer, 1.25f);
}

TEST_F(fire_wiggleTest, DiesDownThenFlaresAndStartsOver) {
    fire_wiggle* f = Fire();
    engine.Step();
    // Until t passes 4 - sin(wiggle_t) (at least 3 s) the emitter holds its own settings.
    engine.Step(Frames(2.2));
    EXPECT_NEAR(ps->emissionRate, 100, 1e-3f);
    float lowest = 100;
    bool flared = false;
    // The limit of 1200 frames keeps the loop from running forever if no flare comes.
    for (int frame = 0; frame < Frames(20) && !flared; ++frame) {
        const float before = ps->emissionRate;
        engine.Step();
        // A rise of more than 1 in a single frame tells the flare from slow changes.
        if (ps->emissionRate > before + 1) {
            flared = true;
            // The flare sets rate, lifetime and size to 1.1 times their own values, but speed to
            // 0.7 times: 2 * 0.7 = 1.4.
            EXPECT_NEAR(ps->emissionRate, 110, 1e-3f);
            EXPECT_NEAR(ps->startLifetime, 1.1f, 1e-4f);
            EXPECT_NEAR(ps->startSpeed, 1.4f, 1e-4f);
            EXPECT_NEAR(ps->startSize, 0.55f, 1e-4f);
            EXPECT_FLOAT_EQ(f->t, 0);
        }
        lowest = std::min(lowest, ps->emissionRate);
    }
    ASSERT_TRUE(flared);
    // It flares on the step that takes it under 0.42 of its rate, so it is last seen just above.
    EXPECT_NEAR(lowest, 42, 0.1f) << "died down to 0.42 of its rate";
    engine.Step(Frames(1));
    EXPECT_LT(ps->emissionRate, 110) << "eases back towards its own rate";
    EXPECT_GT(ps->emissionRate, 100);
}

TEST_F(fire_wiggleTest, AStrongerFireFlaresHigher) {
    fire_wiggle* f = Fire();
    f->fire_k = 2;
    engine.Step();
    float highest = 0;
    for (int frame = 0; frame < Frames(25); ++frame) {
        engine.Step();
        highest = std::max(highest, ps->emissionRate);
    }
    // fire_k multiplies the flare's rate: 100 * 1.1 * 2 = 220. The 25 s leave room for at least
    // one flare.
    EXPECT_NEAR(highest, 220, 1e-3f);
}

}  // namespace
}  // namespace vx::testing
