#pragma once
#include <memory>

#include "game/ads/AdManager.h"
#include "platform/core/Core.h"
#include "platform/tween/Ease.h"

namespace vx {

class AudioClip;

// Steps that every menu screen takes the same way: the click sound, the background fade before
// a scene change, and the report of the page to the ad orchestration.
class MenuSteps {
  public:
    // Plays the clip once at the main camera while sound effects are on ("soundKey" 0).
    static void ButtonSound(const std::shared_ptr<AudioClip>& clip);
    // The fade-out of the scene's "BgFadeObj"; a scene without one changes without a fade.
    static void FadeBackground();
    // Shows or hides an object that may be missing.
    static void SetActive(const Ref<GameObject>& object, bool on) {
        if (object) object->SetActive(on);
    }
    // Skipped when the run has no ad manager.
    static void ReportPage(AdManager::PageType page, int level, int score);
    // The click sound every menu controller loads when it starts.
    static std::shared_ptr<AudioClip> LoadButtonSound();
    // Moves a widget in from the local coordinate `value` on one axis (&Vector3::x or
    // &Vector3::y) to where its UIRect places it (local 0 on that axis), taking over from an
    // entrance still under way; nothing for a missing object.
    static void SlideFrom(GameObject* object, float Vector3::*axis, float value, float duration,
                          float delay, EaseType ease);
};

}  // namespace vx
