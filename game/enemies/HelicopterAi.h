#pragma once
#include <vector>

#include "platform/core/Core.h"

namespace vx {

// The enemy helicopter: flies in toward its approach point, glides into the first of two
// hover stations and strafes the player from each in turn, three bursts a station, banking
// as it crosses. Its hit zone clears isActive (and disables this component) when it is shot
// down; the cycle ends at its next step.
class HelicopterAi : public Component {
  public:
    Ref<Transform> target;
    Ref<Transform> reachedTarget;
    Ref<Transform> changeTarget;
    Ref<GameObject> player;
    bool isRunning = false;
    bool isReached = false;
    float distance = 0;
    float smoothPosition = 0;
    float smoothRotation = 0;
    float speed = 0;
    std::vector<Ref<GameObject>> guns;
    bool isActive = false;

    static constexpr float kReachDistance = 3;
    // The first burst at a station comes this long before its glide would end.
    static constexpr float kLeadTime = 4;
    static constexpr float kBurstGap = 0.5f;
    static constexpr float kAfterVolley = 2;
    static constexpr float kAfterCrossing = 3;
    static constexpr float kBankRoll = 20;
    static constexpr float kLevelOutDelay = 2;
    static constexpr float kShakeDelay = 0.5f;
    static constexpr float kHurt = 4;
    static constexpr const char* kSoundObject = "tankShoot";

    void Start() override;
    void Update() override;
    void ShakeScreen();
    Routine HelicopterBehaviour();

  private:
    void Burst();
    Routine Volley();
    // Position and angles to the station over the move times; a roll other than 0 banks the
    // turn first and levels out after kLevelOutDelay.
    void Glide(const Ref<Transform>& station, float roll);
};

}  // namespace vx
