/*
 * Moves the helicopter from waypoint to waypoint and wakes the enemy group of the area it reaches.
 * Update calls Walk while the route of the current area has points left, and Walk calls Arrive at
 * the last one. Arrive advances area to the next route and disables this component, so the next
 * leg starts only after something enables it again. During the fight area is therefore one ahead
 * of the area being fought in, which SetAllEnemiesAlertFree allows for by subtracting one.
 */
#include "game/play/HelicopterManager.h"

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHiding.h"
#include "game/enemies/EnemyMachineGun.h"
#include "game/enemies/EnemyTank.h"
#include "game/play/AreaMember.h"
#include "game/play/GameManager.h"
#include "game/ui/RandomlyActivate.h"
#include "platform/tween/Tweener.h"

namespace vx {

void HelicopterManager::Awake() {
    _instance = this;
}

void HelicopterManager::Start() {
    // The tag lookup comes first because SetHelicopterInitialPos needs the object it finds.
    helicopter = engine().FindWithTag("HelicopterObj");
    reachedInArea = false;
    SpawnInitialEnemies();
    SetHelicopterInitialPos();
    // The tutorials take off at once; in other levels Update idles until isGameStarted is set
    // elsewhere, as Introduction::StartLevelNow does.
    if (GameManager::istutorial || GameManager::istutorial2) isGameStarted = true;
}

// The children of the spawned copy are the enemy groups, and their order decides the area: child 0
// belongs to area 1, child 1 to area 2. Without a prefab or a copy the lists stay empty, and the
// helicopter later stops at the end of its first route.
void HelicopterManager::SpawnInitialEnemies() {
    Vector3 pos;
    Quaternion rot;
    if (allEnemiesSpawnPos) {
        pos = allEnemiesSpawnPos->transform()->position();
        rot = allEnemiesSpawnPos->transform()->rotation();
    }
    GameObject* copy = allEnemiesObj ? engine().Instantiate(allEnemiesObj, pos, rot) : nullptr;
    if (!copy) {
        count = 0;
        engine().log().Write("count 0");
        return;
    }
    // This counts groups, not single enemies.
    count = copy->transform()->childCount();
    engine().log().Write("count " + std::to_string(count));
    for (int i = 0; i < count; ++i) {
        GameObject* group = copy->transform()->GetChild(i)->gameObject();
        allEnemiesChild.push_back(group);
        // Groups beyond the fifth have no enemy list, yet they still stand in allEnemiesChild.
        if (auto* list = AreaEnemies(i + 1))
            for (GameObject* enemy : group->children()) list->push_back(enemy);
    }
}

void HelicopterManager::SetHelicopterInitialPos() {
    if (!helicopter || !helicopterInitPos) return;
    helicopter->transform()->SetPosition(helicopterInitPos->transform()->position());
    helicopter->transform()->SetRotation(helicopterInitPos->transform()->rotation());
}

// The table of member pointers lets an area number select its field. An area without a route
// yields one shared empty list, so the returned reference stays valid; after arrival in area 5,
// area is 6 and Update finds nothing to fly.
const std::vector<Ref<Transform>>& HelicopterManager::Route(int k) const {
    static constexpr std::vector<Ref<Transform>> HelicopterManager::*kRoutes[] = {
        &HelicopterManager::wayPointList, &HelicopterManager::wayPointListArea2,
        &HelicopterManager::wayPointListArea3, &HelicopterManager::wayPointListArea4,
        &HelicopterManager::wayPointListArea5};
    static const std::vector<Ref<Transform>> none;
    const auto* route = AreaMember(*this, kRoutes, k);
    return route ? *route : none;
}

// Null means that the area has no pose, and Arrive then leaves the helicopter where the route
// ended.
GameObject* HelicopterManager::HoverPose(int k) const {
    static constexpr Ref<GameObject> HelicopterManager::*kPoses[] = {
        &HelicopterManager::area1TweenObj, &HelicopterManager::area2TweenObj,
        &HelicopterManager::area3TweenObj, &HelicopterManager::area4TweenObj,
        &HelicopterManager::area5TweenObj};
    const auto* pose = AreaMember(*this, kPoses, k);
    return pose ? pose->get() : nullptr;
}

std::vector<Ref<GameObject>>* HelicopterManager::AreaEnemies(int k) {
    static constexpr std::vector<Ref<GameObject>> HelicopterManager::*kGroups[] = {
        &HelicopterManager::EnemiesArray_Area1, &HelicopterManager::EnemiesArray_Area2,
        &HelicopterManager::EnemiesArray_Area3, &HelicopterManager::EnemiesArray_Area4,
        &HelicopterManager::EnemiesArray_Area5};
    return AreaMember(*this, kGroups, k);
}

void HelicopterManager::Update() {
    if (!isGameStarted) return;
    const auto& route = Route(area);
    if (currentWayPoint < static_cast<int>(route.size())) {
        // This serves the very first leg; afterwards Walk and Arrive choose the next target
        // themselves.
        if (!targetWayPoint) targetWayPoint = route[static_cast<size_t>(currentWayPoint)];
        Walk();
    }
}

void HelicopterManager::Walk() {
    if (!helicopter || !targetWayPoint) return;
    Transform* heli = helicopter->transform();
    const float dt = engine().deltaTime();
    const Vector3 target = targetWayPoint->position();
    const Vector3 toTarget = target - heli->position();
    const Vector3 facing =
        Vector3::RotateTowards(heli->forward(), toTarget, rotationSpeed * dt, 0.0f);
    // A zero vector has no direction to look along, so the present rotation is kept.
    if (facing.sqrMagnitude() > 0) heli->SetRotation(Quaternion::LookRotation(facing));
    heli->SetPosition(Vector3::MoveTowards(heli->position(), target, speed * dt));
    // MoveTowards does not overshoot: at speed 4 and a frame of 0.02 seconds the step is 0.08, and
    // a shorter remainder ends exactly on the target. That is why an equality test can detect
    // arrival.
    if (!(heli->position() == target)) return;

    // The counter equals the route's size just once per route, since Update stops calling Walk
    // from then on. Arrival therefore cannot fire twice, and if it is refused for lack of a group,
    // the helicopter stays put.
    ++currentWayPoint;
    const auto& route = Route(area);
    if (currentWayPoint < static_cast<int>(route.size())) {
        targetWayPoint = route[static_cast<size_t>(currentWayPoint)];
    } else if (currentWayPoint == static_cast<int>(route.size())) {
        // Fewer enemy groups than areas: the helicopter just stops at the route's end.
        if (static_cast<int>(allEnemiesChild.size()) >= area) Arrive(area);
    }
}

// Needs at least k groups in allEnemiesChild, which Walk has checked. Arriving in area 2 switches
// on group index 1, switches off index 0 and sets area to 3.
void HelicopterManager::Arrive(int k) {
    GameManager::sendAlert = false;
    if (auto& g = allEnemiesChild[static_cast<size_t>(k - 1)]) g->SetActive(true);
    if (k >= 2)
        if (auto& prev = allEnemiesChild[static_cast<size_t>(k - 2)]) prev->SetActive(false);
    // Raised before Route(area) is read below, so that the next target comes from the following
    // route and not from the one just flown.
    area = k + 1;
    if (GameManager::_instance) GameManager::_instance->currentArea += 1;
    currentWayPoint = 0;
    // With Update stopped, Walk no longer moves the helicopter while the five-second tweens carry
    // it into the hover pose.
    SetEnabled(false);
    if (k == 1) reachedInArea = true;
    if (GameObject* pose = HoverPose(k)) {
        TweenOptions move;
        move.Duration(5).Ease(EaseType::easeOutExpo).Local(true);
        Tweener::MoveTo(helicopter.get(), pose->transform()->position(), move);
        TweenOptions turn;
        turn.Duration(5).Ease(EaseType::easeOutExpo);
        Tweener::RotateTo(helicopter.get(), pose->transform()->eulerAngles(), turn);
    }
    const auto& next = Route(area);
    // When there is no further route the old target remains, but Update does not fly to it because
    // the waypoint count is zero.
    if (!next.empty()) targetWayPoint = next[0];
}

// Calms the enemies of the area reached last and then hides their group. With area at 3 it works
// on enemy list 2 and group index 1.
void HelicopterManager::SetAllEnemiesAlertFree() {
    const int k = area - 1;
    engine().log().Write("area " + std::to_string(k));
    auto* list = AreaEnemies(k);
    // Before the first arrival k is 0 and has no list, so returning here also keeps the index k -
    // 1 below from becoming negative.
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        engine().log().Write("enemy " + std::to_string(i));
        GameObject* e = (*list)[i].get();
        if (!e) continue;
        // Such an entry is a holder with alternative bodies. The first body counts if it is active
        // in the hierarchy, otherwise the second is taken, and machineGunEnemyType tells which
        // component carries the flag.
        if (auto* ra = e->GetComponent<RandomlyActivate>()) {
            GameObject* body = nullptr;
            if (!ra->allObjects.empty() && ra->allObjects[0] &&
                ra->allObjects[0]->activeInHierarchy())
                body = ra->allObjects[0].get();
            else if (ra->allObjects.size() > 1)
                body = ra->allObjects[1].get();
            if (!body) continue;
            if (ra->machineGunEnemyType) {
                if (auto* m = body->GetComponent<EnemyMachineGun>()) m->isAlert = false;
            } else if (auto* en = body->GetComponent<Enemy>()) {
                en->isAlert = false;
            }
        } else if (e->transform()->childCount() > 0 &&
                   e->transform()->GetChild(0)->GetComponent<EnemyHiding>()) {
            e->transform()->GetChild(0)->GetComponent<EnemyHiding>()->isAlert = false;
        } else if (auto* tank = e->GetComponent<EnemyTank>()) {
            tank->isAlert = false;
        }
    }
    // The group is hidden after the loop on purpose: with its parent switched off,
    // activeInHierarchy would be false for the first body and the wrong one would be chosen above.
    if (k - 1 < static_cast<int>(allEnemiesChild.size()) &&
        allEnemiesChild[static_cast<size_t>(k - 1)])
        allEnemiesChild[static_cast<size_t>(k - 1)]->SetActive(false);
}

VX_REFLECT(HelicopterManager) {
    t.Field("allTargetsList", &HelicopterManager::allTargetsList);
    t.Field("wayPointList", &HelicopterManager::wayPointList);
    t.Field("area1TweenObj", &HelicopterManager::area1TweenObj);
    t.Field("wayPointListArea2", &HelicopterManager::wayPointListArea2);
    t.Field("area2TweenObj", &HelicopterManager::area2TweenObj);
    t.Field("wayPointListArea3", &HelicopterManager::wayPointListArea3);
    t.Field("area3TweenObj", &HelicopterManager::area3TweenObj);
    t.Field("wayPointListArea4", &HelicopterManager::wayPointListArea4);
    t.Field("area4TweenObj", &HelicopterManager::area4TweenObj);
    t.Field("wayPointListArea5", &HelicopterManager::wayPointListArea5);
    t.Field("area5TweenObj", &HelicopterManager::area5TweenObj);
    t.Field("area", &HelicopterManager::area);
    t.Field("totalAreas", &HelicopterManager::totalAreas);
    t.Field("currentWayPoint", &HelicopterManager::currentWayPoint);
    t.Field("targetWayPoint", &HelicopterManager::targetWayPoint);
    t.Field("speed", &HelicopterManager::speed);
    t.Field("rotationSpeed", &HelicopterManager::rotationSpeed);
    t.Field("reachedInArea", &HelicopterManager::reachedInArea);
    t.Field("helicopter", &HelicopterManager::helicopter);
    t.Field("helicopterInitPos", &HelicopterManager::helicopterInitPos);
    t.Field("EnemiesArray_Area1", &HelicopterManager::EnemiesArray_Area1);
    t.Field("EnemiesArray_Area2", &HelicopterManager::EnemiesArray_Area2);
    t.Field("EnemiesArray_Area3", &HelicopterManager::EnemiesArray_Area3);
    t.Field("EnemiesArray_Area4", &HelicopterManager::EnemiesArray_Area4);
    t.Field("EnemiesArray_Area5", &HelicopterManager::EnemiesArray_Area5);
    t.Field("allEnemiesObj", &HelicopterManager::allEnemiesObj);
    t.Field("allEnemiesSpawnPos", &HelicopterManager::allEnemiesSpawnPos);
    t.Field("allEnemiesChild", &HelicopterManager::allEnemiesChild);
    t.Field("isGameStarted", &HelicopterManager::isGameStarted);
    t.Field("targetRotation", &HelicopterManager::targetRotation);
    t.Field("count", &HelicopterManager::count);
    t.Method("SetAllEnemiesAlertFree", &HelicopterManager::SetAllEnemiesAlertFree);
    t.Method("SpawnInitialEnemies", &HelicopterManager::SpawnInitialEnemies);
    t.Static("_instance", &HelicopterManager::_instance);
}

}  // namespace vx
