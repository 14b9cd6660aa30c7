#pragma once
#include "platform/core/Core.h"

namespace vx {

// The per-world intro scenery behind the intro card; hands camera and helicopter to the
// player when the level starts.
class Introduction : public Component {
  public:
    Ref<GameObject> PlayerCamera;
    Ref<GameObject> tintBg_Footer, tintBg_Header;
    Ref<GameObject> cityIntroObj, desertIntroObj, dockyardIntroObj;
    static inline Ref<Introduction> instance;
    Ref<GameObject> helicopter;
    bool charWalking = false;
    float distance = 0;
    Ref<Transform> cityCharWalkTarget, desertCharWalktarget, dockyardCharWalkTarget;
    Ref<GameObject> cityCharacter, desertCharacter, dockyardCharacter;
    Ref<Transform> target;
    float speed = 0;

    void Awake() override { instance = this; }
    void Start() override;
    void Update() override;
    void EnableIntroSet(int currentLevel);
    void StartLevelNow();

  private:
    void SetAiming(bool on);
    void SetCamera(bool on);
};

}  // namespace vx
