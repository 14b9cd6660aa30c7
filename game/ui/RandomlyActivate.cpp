/*
 * Hides a set of alternative objects and their health displays, then shows one pair picked at
 * random. The choice is made by a delayed call from Start, so until then the objects stay as the
 * scene placed them. The two lists are matched by index.
 */
#include "game/ui/RandomlyActivate.h"

namespace vx {

namespace {

// An index past the end or an empty entry is skipped, so the health list may be shorter than the
// object list.
void SetActiveAt(const std::vector<Ref<GameObject>>& list, size_t i, bool value) {
    if (i < list.size() && list[i]) list[i]->SetActive(value);
}

}  // namespace

void RandomlyActivate::Awake() {
    instance = this;
}

void RandomlyActivate::Start() {
    Invoke("ActivateEnemiesRandomly", kChoiceDelay);
}

void RandomlyActivate::ActivateEnemiesRandomly() {
    for (size_t i = 0; i < allObjects.size(); ++i) SetActiveAt(allObjects, i, false);
    for (size_t i = 0; i < allHealthGui.size(); ++i) SetActiveAt(allHealthGui, i, false);
    if (allObjects.empty()) return;
    randomObjectNumber = engine().random().Range(0, static_cast<int>(allObjects.size()));
    // The same number picks from both lists: 2 shows the third object and the third health
    // display.
    const auto chosen = static_cast<size_t>(randomObjectNumber);
    SetActiveAt(allObjects, chosen, true);
    SetActiveAt(allHealthGui, chosen, true);
}

VX_REFLECT(RandomlyActivate) {
    t.Field("allObjects", &RandomlyActivate::allObjects);
    t.Field("allHealthGui", &RandomlyActivate::allHealthGui);
    t.Field("randomObjectNumber", &RandomlyActivate::randomObjectNumber);
    t.Static("instance", &RandomlyActivate::instance);
    t.Field("machineGunEnemyType", &RandomlyActivate::machineGunEnemyType);
    t.Field("targetPlayer", &RandomlyActivate::targetPlayer);
    t.Field("damping", &RandomlyActivate::damping);
    t.Field("isEnemyRotate", &RandomlyActivate::isEnemyRotate);
    t.Method("ActivateEnemiesRandomly", &RandomlyActivate::ActivateEnemiesRandomly);
}

}  // namespace vx
