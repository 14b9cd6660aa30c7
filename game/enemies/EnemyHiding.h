#pragma once
#include <vector>

#include "platform/core/Core.h"

namespace vx {

// The cover-taking zombie: paces until the alert, sprints to its first cover, and after every
// two-burst volley walks a route to the cover of the next area (1, 2, 3, 1, ...).
class EnemyHiding : public Component {
  public:
    Ref<GameObject> Myself;
    Ref<Transform> target1;
    Ref<Transform> target2;
    Ref<Transform> runningTarget;
    float speed = 0;
    float rotationSpeed = 0;
    float yRot = 0;
    float distance = 0;
    bool isAlert = false;
    bool isReached = false;
    int area = 1;
    int currentWayPoint = 0;
    Ref<Transform> targetWayPoint;
    std::vector<Ref<Transform>> wayPointList;
    Ref<GameObject> area1TweenObj;
    std::vector<Ref<Transform>> wayPointListArea2;
    Ref<GameObject> area2TweenObj;
    std::vector<Ref<Transform>> wayPointListArea3;
    Ref<GameObject> area3TweenObj;
    int totalAreas = 0;
    bool isRunning = false;
    bool isChanging = false;
    bool isWalkingLeft = false;
    bool isWalkingRight = false;
    float shootStartTime = 0;

    static constexpr const char* kFireSound = "enemyFire1";
    static constexpr int kBurstShots = 6;
    static constexpr float kShotSpacing = 0.2f;
    static constexpr float kDuckTime = 5.0f;
    static constexpr float kIdlePause = 5.0f;
    static constexpr float kHitShootStartTime = 2.5f;
    static constexpr float kRunFactor = 3.0f;
    static constexpr float kGlideTime = 1.0f;

    void Start() override;
    void Update() override;

    void HurtAndShootAgain();
    Routine StartShooting();
    Routine idleAnimationsLeft();
    Routine idleAnimationsRight();

    // The route walked while in `forArea` (nullptr past area 3), and the cover that ends it.
    const std::vector<Ref<Transform>>* RouteOf(int forArea) const;
    GameObject* CoverOf(int forArea) const;

  private:
    bool Pace(const Ref<Transform>& point, float dt);
    void Sprint(float dt);
    void ArriveAtFirstCover();
    void Alert(float dt);
    void ChangeCoverStep(float dt);
    void RouteStep(const std::vector<Ref<Transform>>& route, float dt);
    void ChangeCover();
    void Report(bool& once, const std::string& line);

    bool reportedNoRunningTarget_ = false;
    bool reportedEmptyPoint_ = false;
    bool reportedNoCover_ = false;
};

}  // namespace vx
