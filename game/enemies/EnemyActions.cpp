/*
 * Shared building blocks for the zombie behaviours: animation triggers, muzzle fire, sounds,
 * volley timing and movement steps. The functions keep no state and work on the objects passed in,
 * where `myself` may carry the animator in place of the component's own object. A missing
 * animator, muzzle, sound holder or HUD just skips its step, so a partly equipped zombie still
 * runs its sequence.
 */
#include "game/enemies/EnemyActions.h"

#include "game/enemies/BodyRotateSegmentEnemy.h"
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
    // A stored 0 means sound on; any other value mutes.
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
    // The muzzle is looked up under the component's own object, even when `myself` names another
    // one for the animation.
    FireMuzzle(self.gameObject());
    PlaySceneSound(self.engine(), soundObject);
}

void HurtStep() {
    HurtStep(GameManager::PlayerHurtValueForEnemies);
}

void HurtStep(float amount) {
    if (HUD* hud = HUD::Current()) hud->HurtPlayer(amount);
}

// Shots two and three of a volley whose first shot the caller has fired. `myself` and `self` are
// references and must outlive the three seconds of waiting; the sound name is the routine's own
// copy.
Routine VolleyRest(const Ref<GameObject>& myself, Component& self, std::string soundObject) {
    co_await WaitSeconds{1};
    ShotStep(myself, self, soundObject);
    co_await WaitSeconds{1};
    ShotStep(myself, self, soundObject);
    // The player is hurt once per volley, with the last shot, whether or not a projectile hits.
    HurtStep();
    co_await WaitSeconds{1};
}

void ShakeMainCamera() {
    if (CameraShakeNew* shake = CameraShakeNew::OnMainCamera())
        shake->Shake(CameraShakeNew::Source::HeavyFire);
}

void EnableBodyRotator(GameObject* object) {
    if (!object) return;
    if (auto* rotator = object->GetComponentInChildren<BodyRotateSegmentEnemy>(true))
        rotator->SetEnabled(true);
}

void TakeStance(const Ref<GameObject>& myself, Component& self) {
    SetTrigger(myself, self, "shootIdle");
    EnableBodyRotator(self.gameObject());
}

void HurtAndRestartVolley(const Ref<GameObject>& myself, Component& self) {
    SetTrigger(myself, self, "hurt");
    // Stopping first keeps two volleys from overlapping; the new one begins again at its opening.
    // The component must register "StartShooting" as a sequence.
    self.StopCoroutine("StartShooting");
    self.StartCoroutine("StartShooting");
}

// `walkOn` is written after the pause, so it must be a variable that outlives the routine, such as
// a member of the component.
Routine PaceIdle(const Ref<GameObject>& myself, Component& self, bool& walkOn, float pause) {
    co_await NextFrame{};
    SetTrigger(myself, self, "idle");
    co_await WaitSeconds{pause};
    walkOn = true;
    SetTrigger(myself, self, "walk");
}

float StepToward(Transform& t, const Transform& point, float step, float turn) {
    // Measured before the move, so arrival shows one call late: from 0.5 away with a step of 1 it
    // returns 0.5, although the transform now stands on the point.
    const float distance = Vector3::Distance(t.position(), point.position());
    t.SetPosition(Vector3::MoveTowards(t.position(), point.position(), step));
    t.SetRotation(Quaternion::Slerp(t.rotation(), point.rotation(), turn));
    return distance;
}

bool StepAlongRoute(Transform& t, Vector3 goal, float maxRadians, float step) {
    const Vector3 toGoal = goal - t.position();
    // At the goal there is no direction to face, so the turn is skipped and the rotation stays.
    if (toGoal != Vector3::zero()) {
        const Vector3 facing = Vector3::RotateTowards(t.forward(), toGoal, maxRadians, 0.0f);
        t.SetRotation(Quaternion::LookRotation(facing));
    }
    t.SetPosition(Vector3::MoveTowards(t.position(), goal, step));
    // An exact comparison, which relies on MoveTowards landing on the goal itself once it is
    // within one step.
    return t.position() == goal;
}

void TurnLocalYawToward(Transform& t, float yaw, float factor) {
    const Vector3 e = t.localEulerAngles();
    // The target keeps the current pitch and roll, so only the yaw is steered; `factor` is the
    // share of the remaining turn taken per call.
    t.SetLocalRotation(
        Quaternion::Slerp(t.localRotation(), Quaternion::Euler(e.x, yaw, e.z), factor));
}

bool LocalYawWithin(const Transform& t, float stance, float below, float above) {
    // A yaw read back from a rotation lands a few millionths of a degree off the angle that
    // was set, so a zombie settled on an edge of its window must still count as inside it.
    constexpr float kReadBackSlack = 0.001f;
    // The signed shortest turn, so the window works across 0: a stance of 350 and a yaw of 10 give
    // 20, not -340. `below` is therefore negative for a window that reaches to the other side of
    // the stance.
    const float d = Mathf::DeltaAngle(stance, t.localEulerAngles().y);
    return d >= below - kReadBackSlack && d <= above + kReadBackSlack;
}

}  // namespace vx::EnemyActions
