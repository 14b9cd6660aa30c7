#pragma once
#include "platform/core/Component.h"

namespace vx {

// A particle emitter's settings and play state. Headless runs simulate no particles; the count
// is estimated from the emission window on scaled game time, using the current rate and
// lifetime: particles emitted within the last startLifetime seconds are alive.
class ParticleSystem : public Component {
  public:
    float emissionRate = 10;  // particles per second
    float startSpeed = 5;
    float startLifetime = 5;  // seconds
    float startSize = 1;
    float duration = 5;  // seconds of emission per cycle
    bool loop = true;
    bool playOnAwake = true;

    void OnEnable() override;   // plays when playOnAwake is set
    void OnDisable() override;  // stops and clears

    // Starts emitting; no effect while already playing.
    void Play();
    // Stops emitting; particles already out live on.
    void Stop();
    // Removes every particle.
    void Clear();
    // Playing until stopped; a non-looping system stops once its last particle is gone.
    bool isPlaying() const;
    int particleCount() const;
    // Seconds into the current cycle.
    float time() const;

  private:
    double Now() const;
    double EmitEnd(double now) const;

    bool started_ = false;
    bool playing_ = false;
    double start_ = 0;
    double stoppedAt_ = 0;
    double clearedAt_ = 0;
};

}  // namespace vx
