/*
 * Holds back the player's camera and aiming while an intro scene is shown, then gives them over to
 * play. Start switches both off, EnableIntroSet shows the scenery for the level, and StartLevelNow
 * undoes all this and lets the helicopter fly. While charWalking is set, Update moves the city
 * character towards its target.
 */
#include "game/play/Introduction.h"

#include "game/play/HelicopterManager.h"
#include "game/weapons/RotationController.h"
#include "platform/render/Camera.h"

namespace vx {

void Introduction::SetAiming(bool on) {
    if (!helicopter) return;
    if (auto* rc = helicopter->GetComponentInChildren<RotationController>(true)) rc->SetEnabled(on);
}

void Introduction::SetCamera(bool on) {
    if (!PlayerCamera) return;
    if (auto* cam = PlayerCamera->GetComponent<Camera>()) cam->SetEnabled(on);
}

void Introduction::Start() {
    SetAiming(false);
    SetCamera(false);
}

// Each scenery covers five levels by index: 7 shows the desert, and 15 shows none. Nothing is
// hidden here, so a second call for another world would show both.
void Introduction::EnableIntroSet(int currentLevel) {
    if (currentLevel >= 0 && currentLevel <= 4 && cityIntroObj) cityIntroObj->SetActive(true);
    if (currentLevel >= 5 && currentLevel <= 9 && desertIntroObj) desertIntroObj->SetActive(true);
    if (currentLevel >= 10 && currentLevel <= 14 && dockyardIntroObj)
        dockyardIntroObj->SetActive(true);
}

void Introduction::StartLevelNow() {
    // All three are hidden, so there is no need to remember which one was shown.
    for (auto* obj : {&cityIntroObj, &desertIntroObj, &dockyardIntroObj})
        if (*obj) (*obj)->SetActive(false);
    SetCamera(true);
    SetAiming(true);
    // HelicopterManager::Update does nothing before this flag is set, so the flight waits for the
    // intro to end.
    if (HelicopterManager::_instance) HelicopterManager::_instance->isGameStarted = true;
    if (tintBg_Footer) tintBg_Footer->SetActive(false);
    if (tintBg_Header) tintBg_Header->SetActive(false);
}

void Introduction::Update() {
    if (!charWalking || !cityCharWalkTarget || !cityCharacter) return;
    target = cityCharWalkTarget;
    Transform* ch = cityCharacter->transform();
    // Measured before the step below, so the stored value is the distance at the start of the
    // frame.
    distance = Vector3::Distance(ch->position(), target->position());
    const float dt = engine().deltaTime();
    ch->SetPosition(Vector3::MoveTowards(ch->position(), target->position(), speed * dt));
    // The same speed is used in two ways. At speed 2 and a frame of 0.02 seconds the character
    // walks 0.04 units but turns 4 percent of the remaining angle, so the turn slows as it nears
    // the target. At speed 0 it does neither.
    ch->SetRotation(Quaternion::Slerp(ch->rotation(), target->rotation(), dt * speed));
}

VX_REFLECT(Introduction) {
    t.Field("PlayerCamera", &Introduction::PlayerCamera);
    t.Field("tintBg_Footer", &Introduction::tintBg_Footer);
    t.Field("tintBg_Header", &Introduction::tintBg_Header);
    t.Field("cityIntroObj", &Introduction::cityIntroObj);
    t.Field("desertIntroObj", &Introduction::desertIntroObj);
    t.Field("dockyardIntroObj", &Introduction::dockyardIntroObj);
    t.Field("helicopter", &Introduction::helicopter);
    t.Field("charWalking", &Introduction::charWalking);
    t.Field("distance", &Introduction::distance);
    t.Field("cityCharWalkTarget", &Introduction::cityCharWalkTarget);
    t.Field("desertCharWalktarget", &Introduction::desertCharWalktarget);
    t.Field("dockyardCharWalkTarget", &Introduction::dockyardCharWalkTarget);
    t.Field("cityCharacter", &Introduction::cityCharacter);
    t.Field("desertCharacter", &Introduction::desertCharacter);
    t.Field("dockyardCharacter", &Introduction::dockyardCharacter);
    t.Field("target", &Introduction::target);
    t.Field("speed", &Introduction::speed);
    t.Method("EnableIntroSet", &Introduction::EnableIntroSet);
    t.Method("StartLevelNow", &Introduction::StartLevelNow);
    t.Static("instance", &Introduction::instance);
}

}  // namespace vx
