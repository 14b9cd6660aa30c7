#include "game/enemies/OnDestroyEnemy.h"

namespace vx {

void OnDestroyEnemy::OnDestroy() {
    if (const StaticInfo* count = Registry::Instance().FindStatic(kTrainCount)) {
        const json now = count->get();
        LoadContext ctx;
        ctx.file = "OnDestroyEnemy";
        count->set(json((now.is_number_integer() ? now.get<int>() : 0) + 1), ctx, "");
    } else {
        engine().log().Write(std::string("OnDestroyEnemy: no ") + kTrainCount + " to count " +
                             gameObject()->Path());
    }
    GameObject* train = engine().FindWithTag(kTrainTag);
    if (!train) return;
    if (Component* movement = train->GetComponent(kTrainType)) movement->CallMethod(kTrainCheck);
}

VX_REFLECT(OnDestroyEnemy) {}

}  // namespace vx
