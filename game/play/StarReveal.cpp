/*
 * Plays the star sequence of a result screen as a coroutine that walks three slots in order,
 * pausing between steps. HideAll is a separate step for the caller, since Play only switches stars
 * on.
 */
#include "game/play/StarReveal.h"

#include "game/menus/SavedKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/tween/Tweener.h"

namespace vx {

namespace {

// Stars are numbered from 1, so k = 1 reads element 0; a number past the list gives null and that
// star or burst is skipped.
GameObject* At(const std::vector<Ref<GameObject>>& list, int k) {
    return k >= 1 && k <= static_cast<int>(list.size()) ? list[static_cast<size_t>(k - 1)].get()
                                                        : nullptr;
}

}  // namespace

void StarReveal::HideAll(const std::vector<Ref<GameObject>>& stars) {
    for (const auto& s : stars)
        if (s) s->SetActive(false);
}

void StarReveal::Drop(GameObject* star, int k) {
    star->SetActive(true);
    const TweenOptions drop = TweenOptions{}.Duration(kDropTime).Ease(EaseType::easeOutExpo);
    const Vector3 size = star->transform()->localScale();
    // Width and height start at 4.5 times the star's own size, and depth is unchanged.
    Tweener::ScaleFrom(star, {size.x * kDropScale, size.y * kDropScale, size.z}, drop);
    // The outer stars lean in from either side; the middle one only drops.
    if (k == 2) return;
    Vector3 angles = star->transform()->localEulerAngles();
    angles.z = k == 1 ? 20.0f : -20.0f;
    Tweener::RotateFrom(star, angles, TweenOptions{drop}.Local());
}

// The stars are taken by value so that the coroutine holds its own copy across the waits. Three
// earned stars take 1.0 + 3 × 0.6 = 2.8 seconds.
Routine StarReveal::Play(Stars stars, int earned) {
    co_await WaitSeconds{kFirstDelay};
    for (int k = 1; k <= 3; ++k) {
        if (earned < k) {
            co_await WaitSeconds{kNextDelay};
            continue;
        }
        // A stored value of 0 means sound is on.
        if (stars.sound && SavedKeys::Get(SavedKeys::soundKey) == 0)
            AudioSource::PlayClipAtPoint(stars.sound, stars.soundAt);
        if (GameObject* star = At(stars.stars, k)) Drop(star, k);
        co_await WaitSeconds{kBurstDelay};
        if (GameObject* burst = At(stars.particles, k)) burst->SetActive(true);
        co_await WaitSeconds{kNextDelay};
    }
}

}  // namespace vx
