/*
 * Gives hit zones their common tools: a hit sound, a countdown to the blast, and a health bar kept
 * as a pixel width. The base OnHit does nothing, so a zone reacts to shots only by overriding it.
 * The countdown and bar helpers keep no state and work on what the caller passes in.
 */
#include "game/weapons/QX_BulletHiter.h"

#include <algorithm>

#include "game/enemies/DamageManager.h"
#include "game/menus/SavedKeys.h"
#include "game/weapons/CurrentGunHandling.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/ScreenTexture.h"

namespace vx {

void QX_BulletHiter::Awake() {
    if (!RootObject) RootObject = gameObject();
}

void QX_BulletHiter::OnHit(const RaycastHit& /*hit*/, QX_Bullet* /*bullet*/) {}

void QX_BulletHiter::AddAudio(Vector3 point) {
    if (Sounds.empty() || !SoundOn()) return;
    const auto& clip =
        Sounds[static_cast<size_t>(engine().random().Range(0, static_cast<int>(Sounds.size())))];
    // An empty slot may be drawn; leaving here avoids creating a holder with nothing to play.
    if (!clip) return;
    GameObject* holder = engine().CreateObject("SoundHit");
    holder->transform()->SetPosition(point);
    auto* source = holder->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = clip;
    // Slow motion lowers the pitch, but not below kMinPitch: a time scale of 0.2 still plays at
    // 0.5.
    source->pitch = std::max(engine().timeScale(), kMinPitch);
    source->Play();
    engine().Destroy(holder, kSoundLifetime);
}

int QX_BulletHiter::SelectedGun() {
    CurrentGunHandling* guns = CurrentGunHandling::instance.get();
    return guns ? guns->selectedGun : -1;
}

bool QX_BulletHiter::SoundOn() {
    return SavedKeys::Get(SavedKeys::soundKey) == 0;
}

// Health 1 drops to 0 and returns true; health already at 0 or below stays put and returns true
// again on each further call.
bool QX_BulletHiter::CountDown(int& objectHealth) {
    if (objectHealth > 0) objectHealth -= 1;
    return objectHealth <= 0;
}

void QX_BulletHiter::ShortenBar(ScreenTexture* bar, float by) {
    if (!bar) return;
    bar->pixelInset.width -= by;
    // Bar steps split the width into whole hits; float noise must not leave a sliver.
    if (bar->pixelInset.width <= kBarSliver) ClearBar(bar);
}

void QX_BulletHiter::ClearBar(ScreenTexture* bar) {
    if (bar) bar->pixelInset = Rect(0, 0, 0, 0);
}

// Uses the present width, so measure before shortening: 100 pixels over 4 steps gives 25.
float QX_BulletHiter::BarStep(const ScreenTexture* bar, float steps, float fallback) {
    if (!bar || steps <= 0) return fallback;
    return bar->pixelInset.width / steps;
}

DamageManager* QX_BulletHiter::Record() const {
    return RootObject ? RootObject->GetComponent<DamageManager>() : nullptr;
}

VX_REFLECT(QX_BulletHiter) {
    t.Field("PositionFocusOffset", &QX_BulletHiter::PositionFocusOffset);
    t.Field("ParticleHit", &QX_BulletHiter::ParticleHit);
    t.Field("RootObject", &QX_BulletHiter::RootObject);
    t.Field("Sounds", &QX_BulletHiter::Sounds);
    t.Field("Blood", &QX_BulletHiter::Blood);
}

}  // namespace vx
