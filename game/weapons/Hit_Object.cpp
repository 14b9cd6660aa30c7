/*
 * OnHit counts objectHealth down and calls BlastObject when it runs out. BlastObject can also be
 * called directly, whatever health is left, and it keeps no record of having run, so each call
 * pushes the body again.
 */
#include "game/weapons/Hit_Object.h"

#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"

namespace vx {

void Hit_Object::OnHit(const RaycastHit& hit, QX_Bullet* bullet) {
    AddAudio(hit.point);
    QX_BulletHiter::OnHit(hit, bullet);
    if (CountDown(objectHealth)) BlastObject();
}

void Hit_Object::BlastObject() {
    if (blastParticle) blastParticle->SetActive(true);
    auto* body = GetComponent<Rigidbody>();
    // The strength is the radius field and the reach the power field, as the content expects.
    if (body) {
        // The mass is replaced before the pushes, so the scene's own mass does not decide how far
        // the object flies.
        body->mass = kBlastMass;
        body->AddExplosionForce(radius, transform()->position(), power, kUpwardsModifier);
    }
    if (objectBlastMaterial)
        if (auto* r = GetComponent<Renderer>()) r->SetMaterial(objectBlastMaterial);
    // The lift comes on top of the explosion: 1000 on a mass of 100, a force over mass of 10.
    if (body) body->AddForce(Vector3::up() * kLift);
}

VX_REFLECT(Hit_Object) {
    t.Base<QX_BulletHiter>();
    t.Field("blastParticle", &Hit_Object::blastParticle);
    t.Field("objectHealth", &Hit_Object::objectHealth);
    t.Field("radius", &Hit_Object::radius);
    t.Field("power", &Hit_Object::power);
    t.Field("objectBlastMaterial", &Hit_Object::objectBlastMaterial);
    t.Method("BlastObject", &Hit_Object::BlastObject);
}

}  // namespace vx
