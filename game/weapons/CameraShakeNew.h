#pragma once
#include "platform/core/Core.h"

namespace vx {

// Shakes the camera about its rest position while shakeDuration lasts. Callers start a shake
// by writing the fields; Shake() writes one row of the table of the game's shake sources.
class CameraShakeNew : public Component {
  public:
    Ref<Transform> camTransform;
    float shakeDuration = 0;
    float shakeAmount = 0.7f;
    float decreaseFactor = 1;
    Vector3 originalPos;

    enum class Source { GunShot, GrenadeImpact, HeavyFire };
    struct Request {
        float duration;
        float amount;
        float decreaseFactor;  // negative: keep the last one written
    };
    static const Request& RequestFor(Source source);
    // Starts (or restarts) the shake of that source; a factor it leaves keeps its last value.
    void Shake(Source source);
    // The main camera's shake, or nullptr.
    static CameraShakeNew* OnMainCamera();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    Vector3 InsideUnitSphere();
};

}  // namespace vx
