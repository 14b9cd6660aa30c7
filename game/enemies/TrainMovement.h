#pragma once
#include <vector>

#include "platform/core/Core.h"

namespace vx {

// The train level's controller: once the player's helicopter is at the train it raises the
// alert, and each time a station's enemies are destroyed it moves the helicopter to the next
// station and wakes that station's enemy group.
class TrainMovement : public Component {
  public:
    Ref<Transform> target;
    float speed = 0;
    float reachTime = 0;
    Ref<GameObject> Helicopter;
    Ref<GameObject> jeep;
    static inline int enemyCount = 0;
    std::vector<int> allTargetList;
    std::vector<Ref<Transform>> allPositionsList;
    std::vector<Ref<GameObject>> allEnemies;
    int currentArea = 0;
    float smoothPosition = 0;
    float smoothRotation = 0;

    // The next group wakes this long before the helicopter's move would end.
    static constexpr float kAreaLead = 3;
    static constexpr float kSlowDown = 20;

    void Start() override;
    void Update() override;
    void CheckTargets();
    void ActivateTrain();
    void ActivateArea();
};

}  // namespace vx
