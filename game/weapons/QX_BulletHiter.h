#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Core.h"
#include "platform/math/Vector3.h"

namespace vx {

class DamageManager;
class QX_Bullet;
class ScreenTexture;
struct RaycastHit;

// Base of the hit zones on targets: the shot's ray test finds one on the object it reached and
// hands it the hit; what the hit does is the zone's business.
class QX_BulletHiter : public Component {
  public:
    Vector3 PositionFocusOffset;
    Prefab ParticleHit;
    Ref<GameObject> RootObject;
    std::vector<std::shared_ptr<AudioClip>> Sounds;
    Prefab Blood;

    // Damage per hit and the number of hits that empty a zone's health bar, for one gun.
    struct GunPower {
        int damage;
        float barSteps;
    };

    static constexpr float kSoundLifetime = 3.0f;
    static constexpr float kMinPitch = 0.5f;
    static constexpr float kBarSliver = 1e-3f;  // pixels

    void Awake() override;

    virtual void OnHit(const RaycastHit& hit, QX_Bullet* bullet);
    // A temporary "SoundHit" object at `point` playing one of Sounds at the game's pace.
    void AddAudio(Vector3 point);

    // Shared by the zones.
    // The active gun of the scene's weapon set, or -1 without one.
    static int SelectedGun();
    static bool SoundOn();
    // The breakable zones' rule: one point off while any is left; true when the zone blasts.
    static bool CountDown(int& objectHealth);
    // Shortens a bar's pixel width; an emptied bar collapses to an all-zero rectangle.
    static void ShortenBar(ScreenTexture* bar, float by);
    static void ClearBar(ScreenTexture* bar);
    // The pixel width of `bar` split into `steps` hits; `fallback` when there is no bar or no
    // steps yet.
    static float BarStep(const ScreenTexture* bar, float steps, float fallback);
    DamageManager* Record() const;
};

}  // namespace vx
