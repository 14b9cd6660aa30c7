/*
 * Raises the shared count before calling CheckTargets, so the train's comparison with its target
 * already includes this object.
 */
#include "game/enemies/OnDestroyEnemy.h"

#include "game/enemies/TrainMovement.h"

namespace vx {

void OnDestroyEnemy::OnDestroy() {
    ++TrainMovement::enemyCount;
    GameObject* train = engine().FindWithTag(kTrainTag);
    if (!train) return;
    if (auto* movement = train->GetComponent<TrainMovement>()) movement->CheckTargets();
}

VX_REFLECT(OnDestroyEnemy) {}

}  // namespace vx
