#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Core.h"

namespace vx {

class ScreenTexture;

// A zombie's damage record: hit points written by the hit zones, the code of the behaviour
// that takes its hit reactions, and the swap for a posed dead body once the points are gone.
class DamageManager : public Component {
  public:
    std::vector<Prefab> deadbody;
    std::vector<std::shared_ptr<AudioClip>> hitsound;
    int hp = 100;
    int Score = 10;
    float distancedamage = 0;
    Ref<ScreenTexture> healthBar;
    int EnemyType = 0;

    static constexpr int kStartHp = 10;
    static constexpr float kDeadBodyLifetime = 8.0f;

    void Start() override;
    // The death check: a record without points dies with a random dead body.
    void Update() override;

    void HurtAnimation();
    void Dead(int suffix);
    void AfterDead(int suffix);
    void CopyTransformsRecurse(Transform* src, Transform* dst);

    // The behaviour class that an EnemyType code routes hit reactions to; nullptr for none.
    static const char* BehaviourFor(int enemyType);
};

}  // namespace vx
