#pragma once
#include "platform/core/Core.h"

namespace vx {

// The train level's destroy notice: each enemy object destroyed (not merely deactivated) adds
// to the train's count and asks the train to check its target. Levels without a train only
// count.
class OnDestroyEnemy : public Component {
  public:
    static constexpr const char* kTrainTag = "enemiesTrain";

    void OnDestroy() override;
};

}  // namespace vx
