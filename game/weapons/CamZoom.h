#pragma once
#include <optional>

#include "platform/core/Core.h"

namespace vx {

class Camera;

// The zoom button's narrowed view on the player camera and its two companion cameras. The
// zoomed field of view belongs to the gun the weapon set holds shortly after the camera starts.
class CamZoom : public Component {
  public:
    float defaultFov = 60;
    Ref<GameObject> childCam1, childCam2;
    static inline Ref<CamZoom> instance;
    bool zooming = false;
    float zoomValue = 20;

    // childCam2 drops this far while zoomed.
    static constexpr float kZoomedCam2Height = -2.19f;
    static constexpr float kCheckDelay = 0.2f;

    // The zoomed field of view of a roster gun; empty where the gun keeps the current one.
    static std::optional<float> ZoomFor(int gunIndex);

    void Awake() override;
    void Start() override;
    void Update() override;

    void CheckZoom();
    void ZoomOut() { zooming = false; }
    void CheckZoomingValue();

  private:
    static void Approach(Camera* cam, float target);
    void TutorialZoomDone();
};

}  // namespace vx
