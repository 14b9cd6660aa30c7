#pragma once
#include <string>

#include "platform/core/Core.h"

namespace vx {

class Text;

// The level-failed screen: an encouragement picked at random and, after repeated failures with
// guns still to own, a hint to upgrade or unlock one before trying again.
class LevelFailed : public Component {
  public:
    Ref<GameObject> lfPage;
    Ref<Text> levelFailedTxt, levelFailedTxt1, levelFailedTxt2, levelFailedTxt3;
    Ref<Text> upgradeTxt;
    Ref<GameObject> lfOjects;
    Ref<GameObject> upgradeHelpObjects;
    // Failures since the hint last showed; lives as long as the run.
    static inline int failCount = 0;
    int num = 0, randomNum = 0;

    void Start() override;

    void ShowAd();
    void OnNext();
    void LoadLoadedLevel();
    void LoadGunSelection();
    void LoadHome();
    void MoreGames();
    void LoadMenuScene();
    void Share() {}
    void NormalVideo() {}

    // Whether OnNext shows the hint, from the failures, the level number and the guns owned.
    static bool HintDue(int failures, int levelNumber);
    static const char* UpgradeHint(int randomNum);

    static constexpr int kHintAfter = 2;
    static constexpr int kUpgradeFromLevel = 4;
    static constexpr float kHintFromY = 500, kHintSlideTime = 0.8f;

    // The encouragement for message number `n` (0 to 3), as `num` picks it.
    void ShowMessage(int n);

  private:
    void ShowHint(const std::string& text);
};

}  // namespace vx
