#include "game/enemies/EnemyActions.h"

#include "game/enemies/EnemyShoot.h"
#include "game/menus/SavedKeys.h"
#include "game/play/GameManager.h"
#include "game/play/HUD.h"
#include "game/weapons/CameraShakeNew.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"

namespace vx::EnemyActions {

Animator* AnimatorOf(const Ref<GameObject>& myself, Component& self) {
    GameObject* carrier = myself ? myself.get() : self.gameObject();
    return carrier ? carrier->GetComponent<Animator>() : nullptr;
}

void SetTrigger(const Ref<GameObject>& myself, Component& self, const std::string& trigger) {
    if (Animator* a = AnimatorOf(myself, self)) a->SetTrigger(trigger);
}

void SetAnimCount(const Ref<GameObject>& myself, Component& self, int value) {
    if (Animator* a = AnimatorOf(myself, self)) a->SetInteger("animCount", value);
}

EnemyShoot* MuzzleOf(GameObject* object) {
    return object ? object->GetComponentInChildren<EnemyShoot>(false) : nullptr;
}

void FireMuzzle(GameObject* object) {
    if (EnemyShoot* muzzle = MuzzleOf(object)) muzzle->Shoot();
}

bool SoundOn() {
    return SavedKeys::Get(SavedKeys::soundKey) == 0;
}

void PlaySceneSound(Engine& engine, const std::string& objectName) {
    if (objectName.empty() || !SoundOn()) return;
    GameObject* holder = engine.Find(objectName);
    if (!holder) return;
    if (auto* source = holder->GetComponent<AudioSource>()) source->Play();
}

void ShotStep(const Ref<GameObject>& myself, Component& self, const std::string& soundObject) {
    SetTrigger(myself, self, "shoot");
    FireMuzzle(self.gameObject());
    PlaySceneSound(self.engine(), soundObject);
}

void HurtStep() {
    HurtStep(GameManager::PlayerHurtValueForEnemies);
}

void HurtStep(float amount) {
    if (HUD* hud = HUD::Current()) hud->HurtPlayer(amount);
}

void ShakeMainCamera() {
    if (CameraShakeNew* shake = CameraShakeNew::OnMainCamera())
        shake->Shake(CameraShakeNew::Source::HeavyFire);
}

void TurnLocalYawToward(Transform& t, float yaw, float factor) {
    const Vector3 e = t.localEulerAngles();
    t.localRotation = Quaternion::Slerp(t.localRotation, Quaternion::Euler(e.x, yaw, e.z), factor);
}

bool LocalYawWithin(const Transform& t, float stance, float below, float above) {
    // A yaw read back from a rotation lands a few millionths of a degree off the angle that
    // was set, so a zombie settled on an edge of its window must still count as inside it.
    constexpr float kReadBackSlack = 0.001f;
    const float d = Mathf::DeltaAngle(stance, t.localEulerAngles().y);
    return d >= below - kReadBackSlack && d <= above + kReadBackSlack;
}

}  // namespace vx::EnemyActions
