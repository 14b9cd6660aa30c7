#pragma once
#include "platform/core/Core.h"

namespace vx {

// Paces between two points with a 5 s idle at each end; on the level's alert (or a hit) takes
// its stance and fires 13-shot volleys.
class EnemyPatrol : public Component {
  public:
    Ref<GameObject> Myself;
    Ref<Transform> target1;
    Ref<Transform> target2;
    int speed = 0;
    int rotationSpeed = 0;
    float yRot = 0;
    float distance = 0;
    bool isAlert = false;
    bool isWalkingLeft = false;
    bool isWalkingRight = false;
    float shootStartTime = 0;

    static constexpr int kVolleyShots = 13;
    static constexpr float kShotSpacing = 0.2f;
    static constexpr float kIdlePause = 5.0f;

    void Start() override;
    void Update() override;

    void HurtAndShootAgain();
    Routine StartShooting();
    Routine idleAnimationsLeft();
    Routine idleAnimationsRight();

  private:
    // One frame of walking toward `point`; false when there is no point to walk to.
    bool WalkToward(const Ref<Transform>& point, float dt);
    void Alert(float dt);
};

}  // namespace vx
