#pragma once
#include "platform/core/Core.h"

namespace vx {

// The level selection's pop-up that pays the tutorial's reward, once per installation.
class TutorialCompleteClaim : public Component {
  public:
    Ref<GameObject> claimParticle;
    static inline Ref<TutorialCompleteClaim> _instance;
    static inline bool claimPopUpIshowing = false;

    void Start() override;
    void ClaimReward();

    static constexpr int kReward = 500;
};

}  // namespace vx
