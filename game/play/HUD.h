#pragma once
#include <string>

#include "platform/core/Core.h"

namespace vx {

class Image;
class Text;

// In-game interface references that other parts drive, the crosshair colour, and the only
// way the player loses health.
class HUD : public Component {
  public:
    Ref<Image> healthBar;
    Ref<Image> bloodSplatter;
    Ref<Image> bloodSplatter_2;
    static inline Ref<HUD> _instance;
    // The scene's HUD, also before it has started (it registers itself only when first shown).
    static HUD* Current();
    std::string bulletShoot, granadeShoot, gunDisplay, launcherDisplay;
    Ref<Image> shootButton, weaponDisplay, gunChangeButton, zoomBtn;
    Ref<GameObject> cursor1, cursor2, cursor3;
    Ref<Text> bulletsText;
    Ref<GameObject> qx_actionCamera;

    void Awake() override;
    void Start() override;
    void HurtPlayer(float hurtValue);
    void DisableBlood();
    Routine BloodSpatterWhenTankFired(float waitTime);

    // Overlay alpha for the health left after a hit, in a level without a tank.
    static float BloodAlphaFor(float health);
};

}  // namespace vx
