/*
 * Drives the level station by station. ActivateTrain raises the first alert after reachTime;
 * later, each destroyed enemy that reports in leads to CheckTargets, which compares enemyCount
 * with the station's target. Advancing has two halves: CheckTargets starts the helicopter's tweens
 * and schedules ActivateArea, which wakes the next group and only then raises currentArea.
 */
#include "game/enemies/TrainMovement.h"

#include <algorithm>

#include "game/play/GameManager.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweener.h"

namespace vx {

void TrainMovement::Start() {
    speed = 0;
    Invoke("ActivateTrain", reachTime);
    // The count is static and outlives the scene's objects, so a new run has to clear it.
    enemyCount = 0;
    currentArea = 1;
}

void TrainMovement::Update() {
    if (!target) return;
    Transform* self = transform();
    const Vector3 goal = target->position();
    self->SetPosition(Vector3::MoveTowards(self->position(), goal, speed * engine().deltaTime()));
    // The drop is per frame, not per second: a speed of 40 reaches 0 in two frames.
    if (self->position() == goal && speed > 0) speed -= kSlowDown;
}

void TrainMovement::ActivateTrain() {
    GameManager::sendAlert = true;
    speed = 0;
    if (!Helicopter) return;
    // Stops the tween still running on the helicopter, if there is one.
    if (Tween* running = Tweener::FindRunning(Helicopter.get())) running->SetEnabled(false);
}

void TrainMovement::CheckTargets() {
    // currentArea counts from 1. In area 1 the target and pose come from index 0, while
    // allEnemies[1] is the group to wake next, hence the test of currentArea against that list's
    // size.
    const int index = currentArea - 1;
    const bool known = index >= 0 && index < static_cast<int>(allTargetList.size());
    // A move already under way is not begun again: kills made during it only count toward
    // the next station.
    const bool moving = IsInvoking("ActivateArea");
    if (known && !moving && enemyCount >= allTargetList[static_cast<size_t>(index)] &&
        currentArea < static_cast<int>(allEnemies.size())) {
        // A smoothPosition of 10 wakes the group after 7 seconds; below 3 the delay is held at 0.
        Invoke("ActivateArea", std::max(0.0f, smoothPosition - kAreaLead));
        // Update pauses during the move; ActivateArea switches it back on.
        SetEnabled(false);
        const size_t i = static_cast<size_t>(index);
        if (i < allPositionsList.size() && allPositionsList[i] && Helicopter) {
            const Transform& pose = *allPositionsList[i];
            TweenOptions move;
            move.Duration(smoothPosition).Ease(EaseType::linear);
            Tweener::MoveTo(Helicopter.get(), pose.position(), move);
            TweenOptions turn;
            turn.Duration(smoothRotation).Ease(EaseType::linear);
            Tweener::RotateTo(Helicopter.get(), pose.eulerAngles(), turn);
        } else {
            engine().log().Write("TrainMovement: no helicopter pose for station " +
                                 std::to_string(currentArea) + "; the helicopter stays");
        }
        // Cleared when the move starts, not when it ends, so kills made on the way stay in the
        // next station's count.
        enemyCount = 0;
    }
    // Tested on each call, so the jeep appears with the first kill reported after area 2 has
    // begun.
    if (currentArea == 2 && jeep) jeep->SetActive(true);
    engine().log().Write(
        "train target " +
        (known ? std::to_string(allTargetList[static_cast<size_t>(index)]) : std::string("none")) +
        " count " + std::to_string(enemyCount));
}

void TrainMovement::ActivateArea() {
    const size_t next = static_cast<size_t>(currentArea);
    // Reads the group with currentArea before the increment below. An empty slot wakes nothing,
    // yet the area still advances.
    if (next < allEnemies.size() && allEnemies[next]) allEnemies[next]->SetActive(true);
    SetEnabled(true);
    ++currentArea;
    GameManager::sendAlert = true;
}

VX_REFLECT(TrainMovement) {
    t.Field("target", &TrainMovement::target);
    t.Field("speed", &TrainMovement::speed);
    t.Field("reachTime", &TrainMovement::reachTime);
    t.Field("Helicopter", &TrainMovement::Helicopter);
    t.Field("jeep", &TrainMovement::jeep);
    t.Static("enemyCount", &TrainMovement::enemyCount);
    t.Field("allTargetList", &TrainMovement::allTargetList);
    t.Field("allPositionsList", &TrainMovement::allPositionsList);
    t.Field("allEnemies", &TrainMovement::allEnemies);
    t.Field("currentArea", &TrainMovement::currentArea);
    t.Field("smoothPosition", &TrainMovement::smoothPosition);
    t.Field("smoothRotation", &TrainMovement::smoothRotation);
    t.Method("CheckTargets", &TrainMovement::CheckTargets);
    t.Method("ActivateTrain", &TrainMovement::ActivateTrain);
    t.Method("ActivateArea", &TrainMovement::ActivateArea);
}

}  // namespace vx
