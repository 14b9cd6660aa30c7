#pragma once
#include <memory>
#include <vector>

#include "game/weapons/QX_BulletHiter.h"
#include "platform/render/Material.h"

namespace vx {

// A breakable board: it counts its hits down and shows itself broken from the hit that empties
// it, again on every later hit.
class Hit_Board : public QX_BulletHiter {
  public:
    Ref<GameObject> blastParticle;
    int objectHealth = 0;
    std::vector<std::shared_ptr<Material>> objectBlastMaterial;

    void OnHit(const RaycastHit& hit, QX_Bullet* bullet) override;
    void Blast();
};

}  // namespace vx
