/*
 * Drives a particle emitter through a repeating cycle. Start records the emitter's own settings,
 * and Update first eases towards them, then lets the fire die down, and finally calls Flare, which
 * raises the values and restarts the cycle. The recorded settings are the base of every target, so
 * the flicker does not drift.
 */
#include "game/ui/fire_wiggle.h"

#include <cmath>

#include "platform/render/ParticleSystem.h"

namespace vx {

namespace {

// One step of `fraction` of the way from `value` to `target`.
float Toward(float value, float target, float fraction) {
    // From 100 towards 40 with 1/30, one step gives 98.
    return value + (target - value) * fraction;
}

}  // namespace

void fire_wiggle::Start() {
    randomizer = engine().random().Range(kPaceMin, kPaceMax);
    initial_position = transform()->position();
    ParticleSystem* ps = GetComponent<ParticleSystem>();
    emitter_ = ps;
    if (!ps) return;
    initial_start_speed = ps->startSpeed;
    initial_emission_rate = ps->emissionRate;
    initial_lifetime = ps->startLifetime;
    initial_size = ps->startSize;
}

void fire_wiggle::Update() {
    const float step = engine().deltaTime() * randomizer;
    t += step;
    wiggle_t += step;
    ParticleSystem* ps = emitter_.get();
    if (!ps) return;
    // The calm spell lasts until t passes a limit between 3 and 5. A flare resets t but not
    // wiggle_t, so the limit differs from one cycle to the next.
    if (t <= 4 - std::sin(wiggle_t)) {
        ps->emissionRate = Toward(ps->emissionRate, initial_emission_rate, 1.0f / 30);
        ps->startSpeed = Toward(ps->startSpeed, initial_start_speed, 1.0f / 30);
        ps->startSize = Toward(ps->startSize, initial_size, 1.0f / 30);
        ps->startLifetime = Toward(ps->startLifetime, initial_lifetime, 1.0f / 100);
        return;
    }
    ps->emissionRate = Toward(ps->emissionRate, 0.4f * initial_emission_rate * fire_k, 1.0f / 30);
    ps->startLifetime = Toward(ps->startLifetime, 0.9f * initial_lifetime * fire_k, 1.0f / 30);
    // Easing only approaches 0.4, so the trigger sits slightly above it. With a rate of 100 and
    // fire_k 1, the flare comes once the rate is below 42, and it jumps to 110.
    if (ps->emissionRate < 0.42f * initial_emission_rate * fire_k) Flare(*ps);
}

void fire_wiggle::Flare(ParticleSystem& ps) {
    ps.emissionRate = 1.1f * initial_emission_rate * fire_k;
    ps.startLifetime = 1.1f * initial_lifetime * fire_k;
    ps.startSpeed = 0.7f * initial_start_speed * fire_k;
    ps.startSize = 1.1f * initial_size * fire_k;
    randomizer = engine().random().Range(kPaceMin, kPaceMax);
    t = 0;
}

VX_REFLECT(fire_wiggle) {
    t.Field("t", &fire_wiggle::t);
    t.Field("wiggle_t", &fire_wiggle::wiggle_t);
    t.Field("fire_k", &fire_wiggle::fire_k);
    t.Field("initial_start_speed", &fire_wiggle::initial_start_speed);
    t.Field("initial_emission_rate", &fire_wiggle::initial_emission_rate);
    t.Field("initial_lifetime", &fire_wiggle::initial_lifetime);
    t.Field("initial_size", &fire_wiggle::initial_size);
    t.Field("initial_position", &fire_wiggle::initial_position);
    t.Field("randomizer", &fire_wiggle::randomizer);
}

}  // namespace vx
