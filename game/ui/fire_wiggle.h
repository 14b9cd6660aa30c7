#pragma once
#include "platform/core/Core.h"

namespace vx {

class ParticleSystem;

// Makes a fire's particle emitter flicker: it eases back to its own settings, and now and then
// dies down and flares up again, at a pace drawn at random for each flare.
class fire_wiggle : public Component {
  public:
    float t = 0;
    float wiggle_t = 0;
    float fire_k = 1;
    float initial_start_speed = 0;
    float initial_emission_rate = 0;
    float initial_lifetime = 0;
    float initial_size = 0;
    Vector3 initial_position;
    float randomizer = 1;

    static constexpr float kPaceMin = 0.75f;
    static constexpr float kPaceMax = 1.25f;

    void Start() override;
    void Update() override;

  private:
    void Flare(ParticleSystem& ps);
    Ref<ParticleSystem> emitter_;
};

}  // namespace vx
