#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Core.h"

namespace vx {

class ScreenTexture;

// A zombie's damage record: hit points written by the hit zones, the code of the behaviour
// that takes its hit reactions, and the swap for a posed dead body once the points are gone.
// It counts no kills; the shot's kill ray does.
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
    static constexpr const char* kHurtReaction = "HurtAndShootAgain";

    void Start() override;
    // The death check: a record without points dies with a random dead body.
    void Update() override;

    // The hit reaction, routed by EnemyType to the behaviour on the same object.
    void HurtAnimation();
    void Dead(int suffix);
    void AfterDead(int suffix);
    void CopyTransformsRecurse(Transform* src, Transform* dst);
    void ApplyDamage(int damage, Vector3 velosity, float distance);
    // As above, and dies at once when that empties the record.
    void ApplyDamage(int damage, Vector3 velosity, float distance, int suffix);
    // Hit points by the selected level. The level never calls it (every zombie starts with
    // kStartHp); content may, by name.
    void SwitchEnemeyLevelHealth();

    // The behaviour class that an EnemyType code routes hit reactions to; nullptr for none.
    static const char* BehaviourFor(int enemyType);
};

}  // namespace vx
