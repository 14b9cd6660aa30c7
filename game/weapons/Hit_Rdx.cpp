/*
 * BlastObject does its work only while isAlive is set, and clears it, so hits and outside calls
 * can both ask for the blast. It pushes and hides the box and enlarges its collider as a trigger;
 * OnTriggerEnter then deals with what enters and schedules NormaliseObject to shrink the zone. The
 * follow-up particles of MultiBlast are started from the hit path alone.
 */
#include "game/weapons/Hit_Rdx.h"

#include "game/enemies/DamageManager.h"
#include "game/weapons/Hit_Object.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenTexture.h"

namespace vx {

void Hit_Rdx::Start() {
    // isAlive is a reflected field, so this overrules a false saved in the scene.
    isAlive = true;
}

void Hit_Rdx::OnHit(const RaycastHit& hit, QX_Bullet* bullet) {
    AddAudio(hit.point);
    QX_BulletHiter::OnHit(hit, bullet);
    // A hit that gets past this line starts MultiBlast even if the box has already blasted, since
    // only BlastObject checks isAlive.
    if (!CountDown(objectHealth)) return;
    BlastObject();
    StartCoroutine("MultiBlast");
}

void Hit_Rdx::BlastObject() {
    // Without this guard the collider would grow by another 5 on each call.
    if (!isAlive) return;
    isAlive = false;
    objectBlasted = true;
    if (blastParticle) blastParticle->SetActive(true);
    auto* body = GetComponent<Rigidbody>();
    if (body) {
        body->mass = kBlastMass;
        body->AddExplosionForce(radius, transform()->position(), power, kUpwardsModifier);
    }
    if (auto* r = GetComponent<Renderer>()) {
        if (objectBlastMaterial) r->SetMaterial(objectBlastMaterial);
        // Only the renderer goes off; the object stays active because the trigger, the coroutine
        // and the delayed shrink still run on it.
        r->SetEnabled(false);
    }
    if (body) body->AddForce(Vector3::up() * kLift);
    if (auto* box = GetComponent<BoxCollider>()) {
        box->SetIsTrigger(true);
        // A box of (1, 1, 1) becomes (6, 6, 6).
        box->SetSize(box->size() + Vector3(kZoneGrowth, kZoneGrowth, kZoneGrowth));
    }
    if (SoundOn())
        if (GameObject* blast = engine().Find("rdxBlast"))
            if (auto* source = blast->GetComponent<AudioSource>()) source->Play();
}

Routine Hit_Rdx::MultiBlast() {
    // The particles come at 0.5, 1.0 and 1.5 s. A short list or an empty slot shows nothing but
    // still takes its wait.
    for (size_t i = 0; i < 3; ++i) {
        co_await WaitSeconds{kFollowUpStep};
        if (i < multiBlastParticles.size() && multiBlastParticles[i])
            multiBlastParticles[i]->SetActive(true);
    }
}

void Hit_Rdx::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* g = other->gameObject();
    if (g->tag == "Enemy") {
        if (auto* record = g->GetComponent<DamageManager>()) {
            record->hp = 0;
            ClearBar(record->healthBar.get());
        }
    } else if (g->tag == "rdxBox" && objectBlasted) {
        Throw(g);
    } else if (g->tag == "blastObject") {
        if (auto* zone = g->GetComponent<Hit_Object>()) zone->BlastObject();
    } else {
        // Returning here keeps other objects from scheduling the shrink.
        return;
    }
    // Several entries may schedule several calls, which all set the same size.
    Invoke("NormaliseObject", kNormaliseDelay);
}

void Hit_Rdx::Throw(GameObject* box) {
    auto* body = box->GetComponent<Rigidbody>();
    if (body) body->useGravity = true;
    // As a solid collider again, the thrown box can land on things instead of passing through
    // them.
    if (auto* c = box->GetComponent<BoxCollider>()) c->SetIsTrigger(false);
    if (!body) return;
    body->mass = kThrownMass;
    // The explosion is centred on this box, so the neighbour is pushed away from it. The
    // neighbour's own BlastObject is not called.
    body->AddExplosionForce(radius, transform()->position(), power, kUpwardsModifier);
    body->AddForce(Vector3::up() * kThrowLift);
}

void Hit_Rdx::NormaliseObject() {
    // The size becomes (1, 1, 1) whatever it was before the blast, and the collider stays a
    // trigger.
    if (auto* box = GetComponent<BoxCollider>()) box->SetSize(Vector3::one());
}

VX_REFLECT(Hit_Rdx) {
    t.Base<QX_BulletHiter>();
    t.Field("blastParticle", &Hit_Rdx::blastParticle);
    t.Field("multiBlastParticles", &Hit_Rdx::multiBlastParticles);
    t.Field("objectHealth", &Hit_Rdx::objectHealth);
    t.Field("radius", &Hit_Rdx::radius);
    t.Field("power", &Hit_Rdx::power);
    t.Field("objectBlastMaterial", &Hit_Rdx::objectBlastMaterial);
    t.Field("objectBlasted", &Hit_Rdx::objectBlasted);
    t.Field("multiBlast", &Hit_Rdx::multiBlast);
    t.Field("isAlive", &Hit_Rdx::isAlive);
    t.Method("BlastObject", &Hit_Rdx::BlastObject);
    t.Method("NormaliseObject", &Hit_Rdx::NormaliseObject);
    t.Sequence("MultiBlast", &Hit_Rdx::MultiBlast);
}

}  // namespace vx
