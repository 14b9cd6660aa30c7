/*
 * Eases the field of view of the player camera and its two companions towards a zoomed or a
 * default value, each frame. CheckZoom flips the state that Update follows; the zoomed value is
 * read once from the weapon set, a short delay after Start. In the second tutorial a zoom press
 * also moves the lesson on, through the HUD buttons and the aim probe's prompt.
 */
#include "game/weapons/CamZoom.h"

#include <iterator>

#include "game/play/GameManager.h"
#include "game/play/HUD.h"
#include "game/play/TutorialScenes.h"
#include "game/weapons/BulletPointRayCast.h"
#include "game/weapons/CurrentGunHandling.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

namespace vx {

namespace {

// Zoomed field of view by roster index; the launcher (5) has none of its own.
constexpr float kKeep = -1;
// The order must match the gun roster in CurrentGunHandling. Index 0 zooms to 20 degrees and index
// 6 to 35; a smaller value magnifies more.
constexpr float kZoomByGun[] = {20, 26, 22, 22, 22, kKeep, 35, 35, 35};

// The weapon set the level controller names, else the one that registered itself.
CurrentGunHandling* LevelWeaponSet() {
    if (GameManager* gm = GameManager::_instance.get(); gm && gm->allPlayerGuns)
        if (auto* set = gm->allPlayerGuns->GetComponentInChildren<CurrentGunHandling>(true))
            return set;
    return CurrentGunHandling::instance.get();
}

}  // namespace

std::optional<float> CamZoom::ZoomFor(int gunIndex) {
    // An index outside the table gives an empty result, the same answer as for the launcher.
    if (gunIndex < 0 || gunIndex >= static_cast<int>(std::size(kZoomByGun))) return std::nullopt;
    const float v = kZoomByGun[gunIndex];
    if (v == kKeep) return std::nullopt;
    return v;
}

void CamZoom::Awake() {
    instance = this;
}

void CamZoom::Start() {
    // The camera's own field of view becomes the value to return to; without a camera the field
    // keeps its preset.
    if (auto* cam = GetComponent<Camera>()) defaultFov = cam->fieldOfView;
    zooming = false;
    Invoke("CheckZoomingValue", kCheckDelay);
}

void CamZoom::CheckZoomingValue() {
    CurrentGunHandling* set = LevelWeaponSet();
    if (!set) return;
    // An empty result leaves zoomValue alone, so with the launcher selected the earlier value, 20
    // by default, stays in force.
    if (auto v = ZoomFor(set->selectedGun)) zoomValue = *v;
}

// With a target of 20 and a start of 60 the view goes to 56, then 52.4, closing in ever more
// slowly.
void CamZoom::Approach(Camera* cam, float target) {
    // A tenth of the gap per frame, whatever the frame time.
    if (cam) cam->fieldOfView += (target - cam->fieldOfView) / 10;
}

void CamZoom::Update() {
    const float target = zooming ? zoomValue : defaultFov;
    Approach(GetComponent<Camera>(), target);
    if (childCam1) Approach(childCam1->GetComponent<Camera>(), target);
    if (childCam2) Approach(childCam2->GetComponent<Camera>(), target);
}

void CamZoom::CheckZoom() {
    zooming = !zooming;
    if (childCam2) {
        Transform* t = childCam2->transform();
        // Only the height changes, and at once, not eased like the field of view; leaving zoom
        // sets it to 0, not to a remembered height. ZoomOut does not pass through here, so it
        // leaves the height as it is.
        t->SetLocalPosition(
            {t->localPosition().x, zooming ? kZoomedCam2Height : 0, t->localPosition().z});
    }
    if (TutorialScenes::IsSecond(engine().activeSceneName())) TutorialZoomDone();
}

void CamZoom::TutorialZoomDone() {
    GameManager* gm = GameManager::_instance.get();
    // After the first shot of the second tutorial has set firstZoomCheck, zooming no longer
    // touches the buttons.
    if (!gm || gm->firstZoomCheck) return;
    if (HUD* hud = gm->Hud()) {
        // The zoom button stops taking touches so the player must fire next;
        // CurrentGunHandling::Shoot makes it touchable again on that first shot.
        if (hud->zoomBtn) hud->zoomBtn->raycastTarget = false;
        if (hud->shootButton) hud->shootButton->SetEnabled(true);
    }
    if (gm->bulletPoint)
        if (auto* probe = gm->bulletPoint->GetComponent<BulletPointRayCast>())
            if (probe->zoomHelp) probe->zoomHelp->SetActive(false);
}

VX_REFLECT(CamZoom) {
    t.Field("defaultFov", &CamZoom::defaultFov);
    t.Field("childCam1", &CamZoom::childCam1);
    t.Field("childCam2", &CamZoom::childCam2);
    t.Field("zooming", &CamZoom::zooming);
    t.Field("zoomValue", &CamZoom::zoomValue);
    t.Method("CheckZoom", &CamZoom::CheckZoom);
    t.Method("ZoomOut", &CamZoom::ZoomOut);
    t.Method("CheckZoomingValue", &CamZoom::CheckZoomingValue);
    t.Static("instance", &CamZoom::instance);
}

}  // namespace vx
