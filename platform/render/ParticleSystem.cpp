/*
 * Answers play state, particle count and cycle time from a few timestamps and the engine clock,
 * with nothing advanced per frame. Play stamps the start, Stop the end of emission and Clear a
 * floor before which emission no longer counts. The queries combine these with the current
 * settings, so a changed rate or lifetime alters the next answer at once, even for time already
 * past.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/Core.h"

namespace vx {

VX_REFLECT(ParticleSystem) {
    t.Field("emissionRate", &ParticleSystem::emissionRate);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("startLifetime", &ParticleSystem::startLifetime);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("duration", &ParticleSystem::duration);
    t.Field("loop", &ParticleSystem::loop);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Method("Play", &ParticleSystem::Play);
    t.Method("Stop", &ParticleSystem::Stop);
    t.Method("Clear", &ParticleSystem::Clear);
}

double ParticleSystem::Now() const {
    return engine().time();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

// Dropping started_ makes the count and time read 0 at once, whereas Stop leaves live particles
// counted.
void ParticleSystem::OnDisable() {
    playing_ = false;
    started_ = false;
}

void ParticleSystem::Play() {
    // playing_ stays set after a non-looping system runs out; asking isPlaying lets such a system
    // be played again.
    if (isPlaying()) return;
    started_ = true;
    playing_ = true;
    start_ = Now();
    clearedAt_ = start_;
}

void ParticleSystem::Stop() {
    if (!playing_) return;
    playing_ = false;
    stoppedAt_ = Now();
}

void ParticleSystem::Clear() {
    clearedAt_ = Now();
}

double ParticleSystem::EmitEnd(double now) const {
    double end = playing_ ? now : stoppedAt_;
    // A system started at 10 with duration 5 and asked at 20 gives 15.
    if (!loop) end = std::min(end, start_ + std::max(0.0f, duration));
    return end;
}

bool ParticleSystem::isPlaying() const {
    if (!playing_) return false;
    if (loop) return true;
    return Now() < start_ + std::max(0.0f, duration) + std::max(0.0f, startLifetime);
}

int ParticleSystem::particleCount() const {
    if (!started_) return 0;
    const double now = Now();
    // At rate 10 and lifetime 5, looping since 0 and asked at 20, the window is 15 to 20 and the
    // count 50.
    const double from = std::max({start_, clearedAt_, now - std::max(0.0f, startLifetime)});
    const double to = std::min(EmitEnd(now), now);
    if (to <= from) return 0;
    // A rate from a scene file may be of any size.
    const double count = std::floor(std::max(0.0f, emissionRate) * (to - from));
    return count < static_cast<double>(INT_MAX) ? static_cast<int>(count) : INT_MAX;
}

float ParticleSystem::time() const {
    if (!started_) return 0;
    const double elapsed = (playing_ ? Now() : stoppedAt_) - start_;
    // fmod by zero would give NaN.
    if (duration <= 0) return 0;
    if (loop) return static_cast<float>(std::fmod(elapsed, static_cast<double>(duration)));
    return static_cast<float>(std::min(elapsed, static_cast<double>(duration)));
}

}  // namespace vx
