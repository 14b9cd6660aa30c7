/*
 * A hit calls Dead on the record and empties its bar, spawns a skull at the head's place and adds
 * to the game's head-shot count and reward, which are raised even when there is no record.
 */
#include "game/weapons/Hit_Head.h"

#include "game/enemies/DamageManager.h"
#include "game/play/GameManager.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/ScreenTexture.h"

namespace vx {

void Hit_Head::OnHit(const RaycastHit& hit, QX_Bullet* bullet) {
    if (DamageManager* record = Record()) {
        record->Dead(0);
        ClearBar(record->healthBar.get());
    }
    // The spawned copy is destroyed after 2 seconds, so skulls do not pile up.
    if (headSkull)
        if (GameObject* skull =
                engine().Instantiate(headSkull, transform()->position(), transform()->rotation()))
            engine().Destroy(skull, kSkullLifetime);
    AddAudio(hit.point);
    QX_BulletHiter::OnHit(hit, bullet);
    GameManager::headShot += 1;
    GameManager::levelReward += kHeadShotReward;
}

VX_REFLECT(Hit_Head) {
    t.Base<QX_BulletHiter>();
    t.Field("HeadShotTxt", &Hit_Head::HeadShotTxt);
    t.Field("headSkull", &Hit_Head::headSkull);
}

}  // namespace vx
