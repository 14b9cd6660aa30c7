#include "platform/physics/ColliderEntry.h"

#include "platform/core/Core.h"
#include "platform/physics/BulletMath.h"

namespace vx {

bool ColliderEntry::Unchanged() const {
    if (!snapshotValid) return false;
    const Collider::LocalShape l = collider->localShape();
    if (!Same(l.center, local.center) || !Same(l.size, local.size) || l.radius != local.radius ||
        l.height != local.height || l.direction != local.direction)
        return false;
    const GameObject* g = collider->gameObject();
    for (const Link& link : chain) {
        if (!g || g->transform() != link.transform) return false;
        const Transform& t = *link.transform;
        if (!Same(t.localPosition, link.position) || !Same(t.localRotation, link.rotation) ||
            !Same(t.localScale, link.scale))
            return false;
        g = g->parent();
    }
    return g == nullptr;
}

void ColliderEntry::TakeSnapshot() {
    local = collider->localShape();
    chain.clear();
    for (const GameObject* g = collider->gameObject(); g; g = g->parent()) {
        const Transform* t = g->transform();
        chain.push_back({t, t->localPosition, t->localRotation, t->localScale});
    }
    snapshotValid = true;
}

}  // namespace vx
