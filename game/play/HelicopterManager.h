#pragma once
#include <vector>

#include "platform/core/Core.h"

namespace vx {

// Flies the player's helicopter along the level's routes, announces each arrival in a combat
// area and holds every area's kill target. One sits on each level root.
class HelicopterManager : public Component {
  public:
    std::vector<int> allTargetsList;
    std::vector<Ref<Transform>> wayPointList;
    Ref<GameObject> area1TweenObj;
    std::vector<Ref<Transform>> wayPointListArea2;
    Ref<GameObject> area2TweenObj;
    std::vector<Ref<Transform>> wayPointListArea3;
    Ref<GameObject> area3TweenObj;
    std::vector<Ref<Transform>> wayPointListArea4;
    Ref<GameObject> area4TweenObj;
    std::vector<Ref<Transform>> wayPointListArea5;
    Ref<GameObject> area5TweenObj;
    int area = 1;
    std::vector<Ref<GameObject>> totalAreas;
    int currentWayPoint = 0;
    Ref<Transform> targetWayPoint;
    float speed = 4;
    float rotationSpeed = 10;
    static inline Ref<HelicopterManager> _instance;
    bool reachedInArea = false;
    Ref<GameObject> helicopter;
    Ref<GameObject> helicopterInitPos;
    std::vector<Ref<GameObject>> EnemiesArray_Area1, EnemiesArray_Area2, EnemiesArray_Area3,
        EnemiesArray_Area4, EnemiesArray_Area5;
    Prefab allEnemiesObj;
    Ref<GameObject> allEnemiesSpawnPos;
    std::vector<Ref<GameObject>> allEnemiesChild;
    bool isGameStarted = false;
    Vector3 targetRotation;
    int count = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SpawnInitialEnemies();
    void SetHelicopterInitialPos();
    void SetAllEnemiesAlertFree();

    // Route k (1..5) and its hover pose; empty for other k.
    const std::vector<Ref<Transform>>& Route(int k) const;
    GameObject* HoverPose(int k) const;
    std::vector<Ref<GameObject>>* AreaEnemies(int k);

  private:
    void Walk();
    void Arrive(int k);
};

}  // namespace vx
