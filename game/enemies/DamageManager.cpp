/*
 * Keeps a zombie's hit points and swaps it for a dead body when they run out. Damage enters
 * through ApplyDamage; death follows at once in the overload with a suffix, otherwise in the next
 * Update, and both ways lead through Dead to AfterDead. Hit reactions take a separate path that
 * leaves the points alone and calls the behaviour by name.
 */
#include "game/enemies/DamageManager.h"

#include "game/menus/LevelSelection.h"
#include "platform/render/ScreenTexture.h"

namespace vx {

void DamageManager::Start() {
    // Replaces whatever the scene stored in hp, so SwitchEnemeyLevelHealth has an effect only when
    // called after this.
    hp = kStartHp;
}

void DamageManager::Update() {
    if (hp > 0) return;
    Dead(engine().random().Range(0, static_cast<int>(deadbody.size())));
}

const char* DamageManager::BehaviourFor(int enemyType) {
    switch (enemyType) {
        case 1:
            return "Enemy";
        case 2:
            return "EnemyMachineGun";
        case 3:
            return "EnemyPatrol";
        case 4:
            return "EnemyHiding";
        case 5:
            return "EnemyHideShoot";
        default:
            return nullptr;
    }
}

void DamageManager::HurtAnimation() {
    engine().log().Write("DamageManager " + gameObject()->Path() + ": hurt, EnemyType " +
                         std::to_string(EnemyType));
    const char* behaviour = BehaviourFor(EnemyType);
    if (!behaviour) return;
    // By name, so the record routes to whichever behaviour classes the build holds.
    Component* target = gameObject()->GetComponent(behaviour);
    // Both the component and its reflected method are needed, since the call goes by name: code 1
    // needs an Enemy on this object that registers "HurtAndShootAgain".
    if (!target || !target->type().FindMethod(kHurtReaction)) {
        engine().log().Write("DamageManager " + gameObject()->Path() + ": no " + behaviour +
                             " with " + kHurtReaction + " for EnemyType " +
                             std::to_string(EnemyType));
        return;
    }
    target->CallMethod(kHurtReaction);
}

void DamageManager::Dead(int suffix) {
    // An index outside the list or an empty prefab slot skips the swap, and only AfterDead runs.
    if (suffix >= 0 && suffix < static_cast<int>(deadbody.size()) &&
        deadbody[static_cast<size_t>(suffix)]) {
        Transform* self = transform();
        GameObject* body = engine().Instantiate(deadbody[static_cast<size_t>(suffix)],
                                                self->position(), self->rotation());
        if (body) {
            body->transform()->SetParent(self->parent(), true);
            // The body appears in its prefab's pose; copying the live skeleton lets it start from
            // the pose at the moment of death.
            CopyTransformsRecurse(self, body->transform());
            engine().Destroy(body, kDeadBodyLifetime);
            gameObject()->SetActive(false);
        }
    }
    AfterDead(suffix);
}

void DamageManager::AfterDead(int /*suffix*/) {
    if (healthBar) healthBar->SetEnabled(false);
}

// Sets a parent before its children, because moving the parent afterwards would carry them off
// their copied places. Children are matched by name, first match wins, and one without a match
// keeps its prefab pose with everything below it.
void DamageManager::CopyTransformsRecurse(Transform* src, Transform* dst) {
    if (!src || !dst) return;
    dst->SetPosition(src->position());
    dst->SetRotation(src->rotation());
    for (int i = 0; i < dst->childCount(); ++i) {
        Transform* child = dst->GetChild(i);
        for (int j = 0; j < src->childCount(); ++j) {
            Transform* match = src->GetChild(j);
            if (match->gameObject()->name == child->gameObject()->name) {
                CopyTransformsRecurse(match, child);
                break;
            }
        }
    }
}

void DamageManager::ApplyDamage(int damage, Vector3 /*velosity*/, float distance) {
    if (hp <= 0) return;
    distancedamage = distance;
    // May go below zero, which is why the checks compare with <= 0. Death is left to the caller or
    // to Update.
    hp -= damage;
}

void DamageManager::ApplyDamage(int damage, Vector3 velosity, float distance, int suffix) {
    // Without this early return, a hit on a record already out of points would reach the test
    // below and call Dead again.
    if (hp <= 0) return;
    ApplyDamage(damage, velosity, distance);
    if (hp <= 0) Dead(suffix);
}

void DamageManager::SwitchEnemeyLevelHealth() {
    switch (LevelSelection::selectedLevel) {
        case 1:
            hp = 10;
            break;
        case 2:
            hp = 20;
            break;
        case 3:
            hp = 10;
            break;
        default:
            break;
    }
}

VX_REFLECT(DamageManager) {
    t.Field("deadbody", &DamageManager::deadbody);
    t.Field("hitsound", &DamageManager::hitsound);
    t.Field("hp", &DamageManager::hp);
    t.Field("Score", &DamageManager::Score);
    t.Field("distancedamage", &DamageManager::distancedamage);
    t.Field("healthBar", &DamageManager::healthBar);
    t.Field("EnemyType", &DamageManager::EnemyType);
    t.Method("HurtAnimation", &DamageManager::HurtAnimation);
    t.Method("Dead", &DamageManager::Dead);
    t.Method("AfterDead", &DamageManager::AfterDead);
    t.Method("SwitchEnemeyLevelHealth", &DamageManager::SwitchEnemeyLevelHealth);
}

}  // namespace vx
