/*
 * Each hit goes to AddAudio and the base class before objectHealth is counted down, and an emptied
 * count leads to Blast, which switches on the particle and swaps the materials.
 */
#include "game/weapons/Hit_Board.h"

#include "platform/physics/RaycastHit.h"
#include "platform/render/Renderer.h"

namespace vx {

void Hit_Board::OnHit(const RaycastHit& hit, QX_Bullet* bullet) {
    AddAudio(hit.point);
    QX_BulletHiter::OnHit(hit, bullet);
    if (CountDown(objectHealth)) Blast();
}

void Hit_Board::Blast() {
    if (blastParticle) blastParticle->SetActive(true);
    // An empty list leaves the renderer's own materials in place.
    if (!objectBlastMaterial.empty())
        if (auto* r = GetComponent<Renderer>()) r->SetMaterials(objectBlastMaterial);
}

VX_REFLECT(Hit_Board) {
    t.Base<QX_BulletHiter>();
    t.Field("blastParticle", &Hit_Board::blastParticle);
    t.Field("objectHealth", &Hit_Board::objectHealth);
    t.Field("objectBlastMaterial", &Hit_Board::objectBlastMaterial);
    t.Method("Blast", &Hit_Board::Blast);
}

}  // namespace vx
