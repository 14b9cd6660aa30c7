#pragma once
#include "platform/core/Core.h"

namespace vx {

// The train level's destroy notice: each enemy object destroyed (not merely deactivated) adds
// to the train's count and asks the train to check its target. The train controller is reached
// by name, so the notice works in levels and builds without one.
class OnDestroyEnemy : public Component {
  public:
    static constexpr const char* kTrainTag = "enemiesTrain";
    static constexpr const char* kTrainType = "TrainMovement";
    static constexpr const char* kTrainCount = "TrainMovement.enemyCount";
    static constexpr const char* kTrainCheck = "CheckTargets";

    void OnDestroy() override;
};

}  // namespace vx
