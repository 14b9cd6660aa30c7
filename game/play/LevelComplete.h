#pragma once
#include <memory>
#include <vector>

#include "platform/core/Core.h"

namespace vx {

class AudioClip;
class Text;
struct IntKey;

// The level-complete screen: pays the finished level's coins, shows its kills, head shots, time
// and reward, awards one to three stars and the matching medal, advances the world's mission
// counter, and offers the next level, home, replay, more games, rating and a doubled reward for
// a reward video.
class LevelComplete : public Component {
  public:
    Ref<GameObject> lcPage;
    Ref<Text> enemiesKilledTxt, timeTxt, headShotsTxt, rewardTxt, totalMoneyTxt;
    std::vector<Ref<GameObject>> stars;
    std::vector<Ref<GameObject>> particles;
    std::shared_ptr<AudioClip> starSound;
    int starsAchieved = 0;
    int rewardForLevel = 0;
    static inline Ref<LevelComplete> _instance;
    Ref<GameObject> levelUpObj;
    bool isLevelCompleted = false;
    Ref<GameObject> goldmedal, silvermedal, bronzemedal;
    // The free-gift pop-up the run's free-gift clock opens on this screen.
    Ref<GameObject> freeGiftPopUp;

    void Start() override;

    void ShowAd();
    void OnNext();
    void LoadOnNext();
    void LoadHome();
    void LoadMenuScene();
    void ReplayLevel();
    void MoreGames();
    void Rateus();
    void RateClose();
    void Claim2Xreward();
    void ClaimText();
    void Share() {}
    void NormalVideo() {}
    void LevelUp_closeBtnClicked();

    // The fixed coins of level N; 0 outside 2..21.
    static int CurrentLevelReward(int levelNumber);
    // Stars for level N from its kills, head shots and whole minutes; 0 outside 1..20.
    static int CheckTotalStars(int levelNumber, int kills, int headShots, float minutes);
    // The world counter that completing level N advances, and the value it rises to at most;
    // nullptr when the unlocked level N + 1 opens no mission of a world.
    static const IntKey* WorldCounter(int levelNumber, int& target);
    static void SetNextLevelUnlock(int levelNumber);
    // What a completed double-reward video pays.
    static int DoubledReward(int rewardForLevel);

  private:
    void PayDoubledReward();
    void ShowBalance();
    void ShowMedal();
};

}  // namespace vx
