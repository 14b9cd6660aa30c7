#include "game/enemies/DamageManager.h"

#include "platform/render/ScreenTexture.h"

namespace vx {

void DamageManager::Start() {
    hp = kStartHp;
}

void DamageManager::Update() {
    if (hp > 0) return;
    const int count = static_cast<int>(deadbody.size());
    Dead(count > 0 ? engine().random().Range(0, count) : 0);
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
    if (target && target->type().FindMethod("HurtAndShootAgain"))
        target->CallMethod("HurtAndShootAgain");
}

void DamageManager::Dead(int suffix) {
    if (suffix >= 0 && suffix < static_cast<int>(deadbody.size()) &&
        deadbody[static_cast<size_t>(suffix)]) {
        Transform* self = transform();
        GameObject* body = engine().Instantiate(deadbody[static_cast<size_t>(suffix)],
                                                self->position(), self->rotation());
        if (body) {
            body->transform()->SetParent(self->parent(), true);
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
}

}  // namespace vx
