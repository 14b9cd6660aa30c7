/*
 * A shot flies as a physics body while rays cast ahead of it find what it strikes. RayShoot passes
 * each newly struck object to its QX_BulletHiter zone, notes it in objectHittedList and decides
 * whether the shot ends. TargetSearch only informs the action camera's preset, and KillRay kills
 * an enemy further along the path. The flags hited and destroyed, set by RayShoot, hold those two
 * back once the shot has stopped. OnTriggerEnter is a separate route that deals damage by tag,
 * without the zones' OnHit.
 */
#include "game/weapons/QX_Bullet.h"

#include <algorithm>

#include "game/enemies/DamageManager.h"
#include "game/play/GameManager.h"
#include "game/weapons/ActionCamera.h"
#include "game/weapons/ActionPreset.h"
#include "game/weapons/CameraShakeNew.h"
#include "game/weapons/Hit_Helicopter.h"
#include "game/weapons/Hit_Object.h"
#include "game/weapons/Hit_Rdx.h"
#include "game/weapons/Hit_Tank.h"
#include "game/weapons/QX_BulletHiter.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenTexture.h"

namespace vx {

namespace {

bool Contains(const std::vector<std::string>& tags, const std::string& tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace

ActionPreset* QX_Bullet::Preset() const {
    return actionPreset.get();
}

void QX_Bullet::Start() {
    if (ActionCamera* cam = ActionCamera::instance.get()) {
        if (ActionPreset* preset = cam->CurrentPreset()) {
            actionPreset = preset;
            preset->Initialize();
            preset->ShotFired(*this);
            // The lengths are copied after Initialize and ShotFired, so values those calls set in
            // the preset are picked up.
            BulletRaylength = preset->BulletRaylength;
            RunningRaylength = preset->RunningRaylength;
            FirstRaylength = preset->FirstRaylength;
        }
    }
    // The first cast catches a target right at the muzzle; the search ahead is made only when it
    // reaches nothing.
    if (!RayShoot(true)) TargetSearch(FirstRaylength);
    // Taken after the first cast, which may already have moved the shot to a hit point. Later hits
    // measure runningLength from here.
    pointShoot = transform()->position();
    if (auto* body = GetComponent<Rigidbody>()) body->AddForce(transform()->forward() * ForceShoot);
    // This removes a shot that never hits anything.
    engine().Destroy(gameObject(), static_cast<float>(LifeTime));
    // The shot stays hidden near the camera; Update shows it once it is further away than
    // kShowDistance.
    HideRenderer(true);
    destroyed = false;
}

void QX_Bullet::Update() {
    if (!hited) {
        RayShoot(false);
        TargetSearch(RunningRaylength);
        if (auto* body = GetComponent<Rigidbody>()) {
            const Vector3 v = body->velocity();
            // A velocity close to zero gives no usable direction, so the shot keeps facing the way
            // it did.
            if (v.sqrMagnitude() > Vector3::kEpsilonNormalSqrt) transform()->SetForward(v);
        }
    }
    // The camera lets go when the hits have caught up with the targets counted by the searches.
    // That also holds at 0 and 0, when no target was found.
    if (Preset() && hitcount >= targetcount)
        if (ActionCamera* cam = ActionCamera::instance.get()) cam->StopFollowing();
    if (Camera* main = Camera::main())
        if (Vector3::Distance(main->transform()->position(), transform()->position()) >
            kShowDistance)
            HideRenderer(false);
    KillRay();
}

void QX_Bullet::FixedUpdate() {
    if (TargetLocked && targetLookat) {
        transform()->LookAt(targetLookat->transform()->position() + targetLookatOffset);
        // The velocity is turned to the new heading but keeps its magnitude, so steering does not
        // change the speed.
        if (auto* body = GetComponent<Rigidbody>())
            body->SetVelocity(transform()->forward() * body->velocity().magnitude());
    }
    if (destroyed) return;
    RayShoot(false);
    // hited is tested after RayShoot because that call may just have set it.
    if (!hited) TargetSearch(RunningRaylength);
}

bool QX_Bullet::Accepts(const RaycastHit& hit) const {
    if (!hit.collider) return false;
    const std::string& tag = hit.collider->tag();
    // The shot passes through the player and through objects that share its own tag, such as other
    // shots tagged alike.
    return tag != "Player" && tag != gameObject()->tag;
}

QX_BulletHiter* QX_Bullet::ZoneOf(GameObject* object) {
    // The struck object's own zone comes before the one on its root, so a part with its own zone
    // is not treated as the whole.
    if (auto* zone = object->GetComponent<QX_BulletHiter>()) return zone;
    return object->transform()->root()->gameObject()->GetComponent<QX_BulletHiter>();
}

bool QX_Bullet::RayShoot(bool first) {
    Transform* self = transform();
    const Vector3 dir = self->forward();
    // The ray shrinks with slow motion, as the shot covers less ground per step: a length of 10 at
    // a time scale of 0.5 gives 5, unless kMinRaylength is larger.
    const float length = std::max(BulletRaylength * engine().timeScale(), kMinRaylength);
    const auto hits =
        Physics::RaycastAll(self->position(), dir, length, Physics::Mask(kShotLayers));
    bool reached = false;
    for (const RaycastHit& hit : hits) {
        if (!Accepts(hit)) continue;
        // The lock is dropped before the repeat check, so even an object that was already hit ends
        // the steering.
        targetLookat = nullptr;
        TargetLocked = false;
        GameObject* object = hit.collider->gameObject();
        // Casts from later frames can report the same object again; the list makes it count once.
        if (AlreadyHit(object)) continue;
        objectHittedList.push_back(object);
        reached = true;

        // The shot moves onto the surface, so the distance below and the next rays start from
        // there.
        self->SetPosition(hit.point);
        if (hit.rigidbody)
            hit.rigidbody->AddForceAtPosition(dir * static_cast<float>(HitForce), hit.point);

        if (QX_BulletHiter* zone = ZoneOf(object)) {
            // Stored relative to the object, so it still fits when the object moves. TargetSearch
            // reads it back as the point to look at.
            zone->PositionFocusOffset = hit.point - object->transform()->position();
            if (zone->ParticleHit) {
                SpawnImpact(zone->ParticleHit, hit, kImpactLifetime);
                // Blood appears only on zones that also have a ParticleHit of their own.
                if (zone->Blood) SpawnImpact(zone->Blood, hit, kBloodLifetime);
            }
            // A hit at the muzzle only sets cameraLook; the preset hears of hits from later casts.
            if (first)
                cameraLook = true;
            else if (ActionPreset* preset = Preset())
                preset->TargetHit(*this, object);
            zone->OnHit(hit, this);
            runningLength = Vector3::Distance(pointShoot, self->position());
        } else if (ParticleHit) {
            // The camera shakes only for a grenade that strikes something without a zone.
            if (gameObject()->name == kGrenadeCopyName) ShakeMainCamera();
            SpawnImpact(ParticleHit, hit, kImpactLifetime);
        }

        hitcount += 1;
        const std::string& tag = hit.collider->tag();
        // With HitCountMax at 3 and neither DestroyWhenHit nor a destroyer tag in play, the shot
        // goes through two objects and ends at the third. Terrain stops it at any count, but
        // without setting destroyed.
        const bool ends = DestroyWhenHit || hitcount >= HitCountMax || Contains(DestroyerTag, tag);
        if (ends) destroyed = true;
        if (ends || hit.collider->isTerrain()) hited = true;
        // Leaving the loop spares whatever the cast reported after the stopping surface.
        if (destroyed || hited) break;
    }
    // A shot that goes on through its target has neither flag set and skips this.
    if (destroyed || hited) {
        if (ActionPreset* preset = Preset()) preset->ShotEnded(*this);
        if (destroyed) engine().Destroy(gameObject(), kEndDelay);
        if (hited) engine().Destroy(gameObject());
    }
    return reached;
}

void QX_Bullet::SpawnImpact(const Prefab& effect, const RaycastHit& hit, float lifetime) {
    const Quaternion rot = hit.transform ? hit.transform->rotation() : Quaternion::identity();
    GameObject* copy = engine().Instantiate(effect, hit.point, rot);
    if (!copy) return;
    // On terrain the effect points along the surface normal, elsewhere along the flight.
    copy->transform()->SetForward(hit.collider->isTerrain() ? hit.normal : transform()->forward());
    engine().Destroy(copy, lifetime);
}

void QX_Bullet::TargetSearch(float length) {
    ActionPreset* preset = Preset();
    if (!preset) return;  // the searches feed nothing but the action camera
    Transform* self = transform();
    for (const RaycastHit& hit : Physics::RaycastAll(self->position(), self->forward(), length,
                                                     Physics::Mask(kShotLayers))) {
        if (!Accepts(hit)) continue;
        QX_BulletHiter* zone = ZoneOf(hit.collider->gameObject());
        if (!zone) continue;
        // Each search adds again, so one target seen by two searches counts 2.
        targetcount += 1;
        targetLookat = hit.collider->gameObject();
        targetLookatOffset = zone->PositionFocusOffset;
        preset->TargetDetected(*this, hit.collider->gameObject());
    }
}

bool QX_Bullet::AlreadyHit(const GameObject* object) const {
    return std::any_of(objectHittedList.begin(), objectHittedList.end(),
                       [&](const Ref<GameObject>& o) { return o.get() == object; });
}

bool QX_Bullet::RestsOn(const RaycastHit& hit) const {
    // Distance alone would also match a new target close ahead, so the surface must be one this
    // shot has already recorded.
    return hit.distance <= kRestingTolerance && AlreadyHit(hit.collider->gameObject());
}

void QX_Bullet::KillRay() {
    // A shot that stopped on a surface (a board, a wall, a body whose zone took the hit) is
    // shielded by it: what stands behind is not counted. Float noise decides whether a ray from
    // that surface reports it, so the shot's own record says so, not the ray.
    if (hited || destroyed) return;
    RaycastHit hit;
    Transform* self = transform();
    Vector3 origin = self->position();
    const Vector3 dir = self->forward();
    if (!Physics::Raycast(origin, dir, hit)) return;
    // A shot that goes on through its targets sits on the one it just reached, where the same
    // noise applies; the kill ray looks past it, from just inside.
    if (RestsOn(hit)) {
        // The step is twice the tolerance, so it always clears a surface RestsOn accepts: one at
        // 0.8 of the tolerance ends up 1.2 behind the new origin.
        origin += dir * (2 * kRestingTolerance);
        if (!Physics::Raycast(origin, dir, hit)) return;
    }
    GameObject* body = hit.gameObject();
    if (!body || body->tag != "Enemy") return;
    if (auto* anim = body->GetComponent<Animator>()) anim->SetTrigger("Dead");
    if (auto* record = body->GetComponent<DamageManager>()) record->hp = 0;
    // The body cannot be counted twice.
    hit.collider->SetEnabled(false);
    GameManager::EnemyCount += 1;
    GameManager::enemiesKilled += 1;
    GameManager::levelReward += kKillReward;
    // The check comes after the counters so that it can take this kill into account.
    if (GameManager* gm = GameManager::_instance.get()) gm->CheckTargets();
}

// Enemies lose all their hp at once and explosives go off whatever health they have left, while
// the tank and the helicopter take a fixed amount through their own damage methods.
void QX_Bullet::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* g = other->gameObject();
    const std::string& tag = g->tag;
    if (tag == "Enemy") {
        if (auto* record = g->GetComponent<DamageManager>()) {
            record->hp = 0;
            QX_BulletHiter::ClearBar(record->healthBar.get());
        }
    }
    if (tag == "blastObject")
        if (auto* zone = g->GetComponent<Hit_Object>()) zone->BlastObject();
    if (tag == "rdxBox")
        if (auto* zone = g->GetComponent<Hit_Rdx>()) zone->BlastObject();
    if (tag == "TankAi")
        if (auto* zone = g->GetComponent<Hit_Tank>()) zone->DamageTank(kGrenadeTankDamage);
    if (tag == "HelicopterAi")
        if (auto* zone = g->GetComponent<Hit_Helicopter>())
            zone->DamageHeli(kGrenadeHelicopterDamage);
}

void QX_Bullet::ShakeMainCamera() {
    Camera* main = Camera::main();
    auto* shake = main ? main->GetComponent<CameraShakeNew>() : nullptr;
    // Without a main camera or a shake component on it, nothing shakes.
    if (!shake) return;
    shake->shakeDuration = kGrenadeShakeDuration;
    shake->shakeAmount = kGrenadeShakeAmount;
}

void QX_Bullet::HideRenderer(bool hide) {
    // Only the first renderer on the shot or below it is switched, inactive children included.
    if (auto* r = gameObject()->GetComponentInChildren<Renderer>(true)) r->SetEnabled(!hide);
}

VX_REFLECT(QX_Bullet) {
    t.Field("ParticleHit", &QX_Bullet::ParticleHit);
    t.Field("ForceShoot", &QX_Bullet::ForceShoot);
    t.Field("LifeTime", &QX_Bullet::LifeTime);
    t.Field("HitForce", &QX_Bullet::HitForce);
    t.Field("HitCountMax", &QX_Bullet::HitCountMax);
    t.Field("IgnoreLocalPlayer", &QX_Bullet::IgnoreLocalPlayer);
    t.Field("DestroyWhenHit", &QX_Bullet::DestroyWhenHit);
    t.Field("BulletRaylength", &QX_Bullet::BulletRaylength);
    t.Field("RunningRaylength", &QX_Bullet::RunningRaylength);
    t.Field("FirstRaylength", &QX_Bullet::FirstRaylength);
    t.Field("IgnoreTag", &QX_Bullet::IgnoreTag);
    t.Field("DestroyerTag", &QX_Bullet::DestroyerTag);
    t.Field("destroyed", &QX_Bullet::destroyed);
    t.Field("TargetLocked", &QX_Bullet::TargetLocked);
    t.Field("objectHittedList", &QX_Bullet::objectHittedList);
    t.Field("targetLookat", &QX_Bullet::targetLookat);
    t.Field("targetLookatOffset", &QX_Bullet::targetLookatOffset);
    t.Field("hited", &QX_Bullet::hited);
    t.Field("cameraLook", &QX_Bullet::cameraLook);
    t.Field("hitcount", &QX_Bullet::hitcount);
    t.Field("targetcount", &QX_Bullet::targetcount);
    t.Field("actionPreset", &QX_Bullet::actionPreset);
    t.Field("runningLength", &QX_Bullet::runningLength);
    t.Field("pointShoot", &QX_Bullet::pointShoot);
    t.Field("cameraparent", &QX_Bullet::cameraparent);
}

}  // namespace vx
