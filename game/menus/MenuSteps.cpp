/*
 * Holds the small stateless steps the menu screens share, each of which tolerates a missing
 * camera, fade object, ad manager or widget, so callers need no checks of their own.
 */
#include "game/menus/MenuSteps.h"

#include "game/menus/SavedKeys.h"
#include "game/ui/BgFade.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweener.h"

namespace vx {

void MenuSteps::ButtonSound(const std::shared_ptr<AudioClip>& clip) {
    // Any stored value other than 0 mutes the click.
    if (!clip || SavedKeys::Get(SavedKeys::soundKey) != 0) return;
    Camera* cam = Camera::main();
    // Without a main camera the clip plays at the world origin.
    AudioSource::PlayClipAtPoint(clip, cam ? cam->transform()->position() : Vector3::zero());
}

void MenuSteps::FadeBackground() {
    GameObject* fade = GameObject::Find("BgFadeObj");
    if (auto* f = fade ? fade->GetComponent<BgFade>() : nullptr) f->FadeOut();
}

void MenuSteps::ReportPage(AdManager::PageType page, int level, int score) {
    if (AdManager* ads = AdManager::instance.get()) ads->RunActions(page, level, score);
}

std::shared_ptr<AudioClip> MenuSteps::LoadButtonSound() {
    return AudioClip::Load("buttonSound");
}

void MenuSteps::SlideFrom(GameObject* object, float Vector3::*axis, float value, float duration,
                          float delay, EaseType ease) {
    if (!object) return;
    // Stopped before the position is read, or the old tween would go on moving the object against
    // the new one.
    Tweener::Stop(object);
    Vector3 at = object->transform()->localPosition();
    // An interrupted entrance may have left the widget at, say, x -200. Resetting the axis to 0
    // keeps that from becoming its new resting place.
    at.*axis = 0;
    object->transform()->SetLocalPosition(at);
    Vector3 from = at;
    from.*axis = value;
    // MoveFrom ends where the object stands now, so the resting position has to be set first.
    Tweener::MoveFrom(object, from,
                      TweenOptions{}.Duration(duration).Delay(delay).Ease(ease).Local());
}

}  // namespace vx
