#pragma once

namespace vx {

// The values of the player figure's animator parameter "playerCount", each selecting a pose.
struct PlayerPose {
    static constexpr const char* kParameter = "playerCount";

    static constexpr int kRifleIdle = 0;
    static constexpr int kRifleReload = 2;
    static constexpr int kLauncherIdle = 10;
    static constexpr int kLauncherFiring = 11;
    static constexpr int kChainGunIdle = 20;
    static constexpr int kChainGunFiring = 21;
    static constexpr int kVictory1 = 25;
    static constexpr int kVictory2 = 26;
    static constexpr int kDeath = 27;
    static constexpr int kRevived = 50;
};

}  // namespace vx
