#pragma once
#include "platform/core/Core.h"

namespace vx {

class Camera;
class ScreenTexture;

// A zombie's floating health bar: its pixel rectangle, laid out for a 1280 x 800 screen, is
// scaled to the screen once, and the bar follows its zombie through the health camera.
class EnemyHealth : public Component {
  public:
    Ref<Transform> target;
    Vector3 wantedPos;
    float DivideX = 0;
    float DivideY = 0;
    float DivideWidth = 0;
    float DivideHeight = 0;
    float ScreenWidth = 1280;
    float ScreenHeight = 800;

    static constexpr const char* kCameraTag = "HealthCamera";

    void Start() override;
    void Update() override;

  private:
    Camera* HealthCamera();
    Ref<Camera> camera_;
};

}  // namespace vx
