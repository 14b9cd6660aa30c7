#pragma once
#include <vector>

#include "platform/core/Core.h"

namespace vx {

// Moves its object along a route of points, once, and stops at the last one.
class EnemyWayPoints : public Component {
  public:
    bool isRunRandomly = false;
    int speed = 0;
    std::vector<Ref<Transform>> wayPointList;
    Ref<Transform> targetWayPoint;
    float rotationSpeed = 10;
    int currentWayPoint = 0;

    // What the route's end asks of the runner's first Enemy; no behaviour defines it yet.
    static inline const std::string kRouteEndSequence = "CurrentSecondTypeAnimations";

    void Update() override;

  private:
    void NextPoint();
    void RouteEnded();
    bool reportedRouteEnd_ = false;
    bool reportedEmptyPoint_ = false;
};

}  // namespace vx
