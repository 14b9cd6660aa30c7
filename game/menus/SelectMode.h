#pragma once
#include <string>

#include "platform/core/Core.h"

namespace vx {

class Button;
class Text;

// The world (mode) selection: three worlds, the second opening at 6 unlocked levels and the
// third at 11, each unlock announced once by a banner; a world button opens the level selection
// for that world.
class SelectMode : public Component {
  public:
    enum class Modetype : int32_t { foreignLand = 0, sunKissedLand = 1, internationaWaters = 2 };

    static inline Modetype myModeType = Modetype::foreignLand;
    // "Campeign" or "Challenge"; empty until a mode button sets it.
    static inline std::string modeType;
    static inline std::string sunKissedLandTween = "sunkissedtween";
    static inline std::string internationalwaterTween = "internationalTween";

    Ref<GameObject> sunkissedModelLock, internationalWatersModeLock;
    Ref<Button> sunkissedImg, internationalWaterImg;
    Ref<GameObject> nextModeUnlockedObj;
    Ref<Text> nextModeUnlockedText;
    Ref<GameObject> mode1Obj, mode2Obj, mode3Obj;

    void Start() override;

    void ForeignModeClicked();
    void SunKissesModeBtnClicked();
    void InternationalWaterBtnClicked();
    void LoadCampeignMode();
    void LoadChallengeMode();
    Routine DisableNextModeUnlockObj(float waitTime);

    static constexpr int kSecondWorldAt = 6;
    static constexpr int kThirdWorldAt = 11;
    static constexpr int kChallengeAt = 16;
    static constexpr float kBannerShowTime = 5;
    static constexpr const char* kSecondWorldText =
        "Congratulations! you unlocked sun kissed town.";
    static constexpr const char* kThirdWorldText =
        "Congratulations! you unlocked International Waters.";

  private:
    void OpenWorld(const Ref<GameObject>& lock, const Ref<Button>& button);
    void ShowBanner(const std::string& text);
    void Choose(Modetype world);
};

}  // namespace vx
