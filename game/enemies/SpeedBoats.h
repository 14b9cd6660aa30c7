#pragma once
#include <vector>

#include "platform/core/Core.h"

namespace vx {

// A speed boat that loops its waypoints for as long as it exists, turning toward each one as
// it goes.
class SpeedBoats : public Component {
  public:
    std::vector<Ref<Transform>> wayPointList;
    int currentWayPoint = 0;
    Ref<Transform> targetWayPoint;
    float speed = 4;
    float rotationSpeed = 10;
    Vector3 targetRotation;

    void Update() override;
};

}  // namespace vx
